/*
 * Holds the tuning values for a hit ball's flight and for the spacing of balls on the field.
 * Lengths are in world units, durations in seconds, and the two percentages are shares from 0 to
 * 1. The defaults also serve a course or bank that has no settings.
 */
#pragma once

#include "engine/core/Math.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"

namespace game {

// How a hit golf ball flies to its landing spot: two jumps measured from the start point, then a roll.
struct BallFlyAnimationData {
    // Range of the sideways offset from the tee, along its right axis; negative values lie to the
    // left.
    engine::Vector2 SidesGap{-1, 1};
    engine::Vector2 ForwardGap{3, 6};
    float BallJumpDuration = 0.6f;
    float BallJumpPower = 2;
    int BallJumpNumber = 1;
    engine::Ease BallJumpEase = engine::Ease::Linear;
    // Share of the way from tee to landing spot where the first jump ends.
    float BallJumpPercentage = 0.5f;
    float SecondBallJumpDuration = 0.4f;
    float SecondBallJumpPower = 0.8f;
    int SecondBallJumpNumber = 1;
    engine::Ease SecondBallJumpEase = engine::Ease::Linear;
    // Also measured from the tee, not from the first jump's end. With both at 0.5 the second jump
    // rises and falls in place, and the roll covers the other half.
    float SecondBallJumpPercentage = 0.5f;
    float BallRollDuration = 0.5f;
    engine::AnimationCurve BallRollEase = engine::AnimationCurve::EaseInOut(0, 0, 1, 1);

    template <class R>
    static void Reflect(R& r) {
        using D = BallFlyAnimationData;
        r.Field("SidesGap", &D::SidesGap)
            .Field("ForwardGap", &D::ForwardGap)
            .Field("BallJumpDuration", &D::BallJumpDuration)
            .Field("BallJumpPower", &D::BallJumpPower)
            .Field("BallJumpNumber", &D::BallJumpNumber)
            .Field("BallJumpEase", &D::BallJumpEase)
            .Field("BallJumpPercentage", &D::BallJumpPercentage)
            .Field("SecondBallJumpDuration", &D::SecondBallJumpDuration)
            .Field("SecondBallJumpPower", &D::SecondBallJumpPower)
            .Field("SecondBallJumpNumber", &D::SecondBallJumpNumber)
            .Field("SecondBallJumpEase", &D::SecondBallJumpEase)
            .Field("SecondBallJumpPercentage", &D::SecondBallJumpPercentage)
            .Field("BallRollDuration", &D::BallRollDuration)
            .Field("BallRollEase", &D::BallRollEase);
    }
};

// "Settings/Game/GolfSettings". The first jump's values also throw a vacuumed ball back into a bank.
struct GolfSettings {
    BallFlyAnimationData BallAnimationSettings;
    // A landing spot nearer than this to a ball on the field is drawn again, for a limited number
    // of tries.
    float MinDistanceBetweenBalls = 0.5f;

    template <class R>
    static void Reflect(R& r) {
        r.Field("BallAnimationSettings", &GolfSettings::BallAnimationSettings)
            .Field("MinDistanceBetweenBalls", &GolfSettings::MinDistanceBetweenBalls);
    }
};

}  // namespace game
