#pragma once

namespace game {

// Gesture thresholds, from "Settings/Input/CustomInputSettings"; the values live in the asset.
struct CustomInputSettings {
    float dragThreshold = 0;   // screen pixels from the press that make it a drag
    float swipeThreshold = 0;  // screen pixels between a drag's start and end for a swipe
    float maxSwipeTime = 0;    // seconds from drag start to drag end for a swipe
    float swipeAngle = 0;      // degrees: half-width of the cone around each axis

    template <class R>
    static void Reflect(R& r) {
        r.Field("dragThreshold", &CustomInputSettings::dragThreshold);
        r.Field("swipeThreshold", &CustomInputSettings::swipeThreshold);
        r.Field("maxSwipeTime", &CustomInputSettings::maxSwipeTime);
        r.Field("swipeAngle", &CustomInputSettings::swipeAngle);
    }
};

}  // namespace game
