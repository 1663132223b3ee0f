#pragma once

#include "engine/tween/Ease.h"

#include <vector>

namespace game {

// The lowest and the highest number of floors a row covers, both included.
struct FloorsRange {
    int x = 0;
    int y = 0;

    template <class R>
    static void Reflect(R& r) {
        r.Field("x", &FloorsRange::x).Field("y", &FloorsRange::y);
    }
};

struct ElevationDurationData {
    FloorsRange FloorsCount;
    float Duration = 0;

    template <class R>
    static void Reflect(R& r) {
        r.Field("FloorsCount", &ElevationDurationData::FloorsCount).Field("Duration", &ElevationDurationData::Duration);
    }
};

// "Settings/Game/ElevatorSettings": ride times by floors travelled and the shaft's animations.
struct ElevatorSettings {
    // A ride when the table is empty (a broken asset): long enough to see, short enough not to stall.
    static constexpr float kFallbackDuration = 1.0f;

    std::vector<ElevationDurationData> ElevationDurations;
    float ElevatorLevelScaleAnimationDuration = 0.2f;
    engine::Ease ElevatorLevelScaleAnimationEase = engine::Ease::OutBounce;
    float ElevatorScaleDuration = 0.2f;
    engine::Ease ElevatorScaleEase = engine::Ease::Linear;

    // The first row whose range holds the count; a count no row holds takes the first row's time.
    float ElevationDurationFor(int floors) const;

    template <class R>
    static void Reflect(R& r) {
        using S = ElevatorSettings;
        r.Field("ElevationDurations", &S::ElevationDurations)
            .Field("ElevatorLevelScaleAnimationDuration", &S::ElevatorLevelScaleAnimationDuration)
            .Field("ElevatorLevelScaleAnimationEase", &S::ElevatorLevelScaleAnimationEase)
            .Field("ElevatorScaleDuration", &S::ElevatorScaleDuration)
            .Field("ElevatorScaleEase", &S::ElevatorScaleEase);
    }
};

}  // namespace game
