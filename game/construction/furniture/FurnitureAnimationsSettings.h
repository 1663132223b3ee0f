/*
 * Holds the timings, easings and drop height for both ways of seating furniture, with defaults
 * that reflected data can replace.
 */
#pragma once

#include "engine/tween/Ease.h"

namespace game {

// "Settings/Game/FurnitureAnimationsSettings": how finished furniture slides or drops into place.
struct FurnitureAnimationsSettings {
    // Per leg between waypoints, not for the whole path.
    float MovementDuration = 1;
    float MovementDelay = 0.5f;
    engine::Ease MovementEase = engine::Ease::Linear;
    float FallDuration = 0.5f;
    // With the defaults the drop ends 1.1 + 0.5 = 1.6 after it is started.
    float FallDelay = 1.1f;
    // Used both to raise the furniture beforehand and to drop it, so the two cancel out.
    float FallHeight = 0.65f;
    engine::Ease FallEase = engine::Ease::InOutSine;

    template <class R>
    static void Reflect(R& r) {
        r.Field("MovementDuration", &FurnitureAnimationsSettings::MovementDuration)
            .Field("MovementDelay", &FurnitureAnimationsSettings::MovementDelay)
            .Field("MovementEase", &FurnitureAnimationsSettings::MovementEase)
            .Field("FallDuration", &FurnitureAnimationsSettings::FallDuration)
            .Field("FallDelay", &FurnitureAnimationsSettings::FallDelay)
            .Field("FallHeight", &FurnitureAnimationsSettings::FallHeight)
            .Field("FallEase", &FurnitureAnimationsSettings::FallEase);
    }
};

}  // namespace game
