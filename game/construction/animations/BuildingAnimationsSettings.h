/*
 * Holds the default tuning of the construction tweens and lists each field by name for reflection.
 * BuildingAnimations keeps a reference to one instance and reads the values whenever it makes a
 * tween, so a changed value affects the tweens made afterwards and not the running ones. A new
 * field needs its own entry in Reflect to be reached by name.
 */
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "engine/tween/Ease.h"

namespace game {

// "Settings/Game/BuildingAnimationsSettings": the tuning of every construction tween.
struct BuildingAnimationsSettings {
    float ScaleAnimationDuration = 0.2f;
    float ScaleAnimationInitialCoefficient = 0.5f;
    // Also eases the scaling that follows a jump, so a change here shows in both SegmentAnimation
    // and SegmentJumpScaleAnimation.
    engine::Ease ScaleAnimationEase = engine::Ease::OutBounce;
    float FallAnimationDuration = 0.2f;
    float FallAnimationHeight = 0.5f;
    engine::Ease FallAnimationEase = engine::Ease::InOutSine;
    // The time within the segment's sequence at which the scale-up starts; the value of
    // FallAnimationDuration would start it just as the fall ends.
    float FallScaleInsertPosition = 0;
    // JumpFor adds the whole height difference to this, so it is the power left when both ends are
    // level.
    float JumpPower = 1;
    int JumpNumber = 1;
    // The jump itself takes between 0.3 and 1 of this, 0.15 to 0.5 by default; the scaling after
    // it takes the full length.
    float JumpDuration = 0.5f;
    // Not shortened along with the jump: by default the rotation outlasts the jump for height
    // differences below 3.5, and the scaling then waits for the rotation.
    float JumpRotationDuration = 0.25f;
    engine::Ease JumpRotationEase = engine::Ease::InSine;
    engine::Ease JumpEase = engine::Ease::InOutQuart;
    // An absolute local scale and not a factor: a segment whose own scale is 1 has nothing left to
    // grow after the jump.
    engine::Vector3 JumpInitialScale{1, 1, 1};
    float WindowScaleAnimationDuration = 0.2f;
    float WindowScaleAnimationInitialCoefficient = 0.5f;
    engine::Ease WindowScaleAnimationEase = engine::Ease::OutBounce;
    float WindowCompletingMovementDuration = 0.2f;
    // Applies when the caller passes Ease::Unset.
    engine::Ease WindowCompletingMovementEase = engine::Ease::OutBounce;
    engine::TemplateRef GroundPeacesAnimation;  // a template with a PeacesAnimation
    float ColumnFallAnimationDelay = 0.2f;
    // Covers both moves of the column, half for each; the delay before them is not part of it.
    float ColumnFallAnimationDuration = 0.2f;
    float ColumnFallAnimationHeight = 0.5f;
    engine::Ease ColumnFallAnimationEase = engine::Ease::InOutSine;
    float LevelBaseScaleDuration = 0.77f;
    float LevelBaseScaleInitialCoefficient = 0.2f;
    engine::Ease LevelBaseScaleEase = engine::Ease::InSine;

    template <class R>
    static void Reflect(R& r) {
        using S = BuildingAnimationsSettings;
        r.Field("ScaleAnimationDuration", &S::ScaleAnimationDuration)
            .Field("ScaleAnimationInitialCoefficient", &S::ScaleAnimationInitialCoefficient)
            .Field("ScaleAnimationEase", &S::ScaleAnimationEase)
            .Field("FallAnimationDuration", &S::FallAnimationDuration)
            .Field("FallAnimationHeight", &S::FallAnimationHeight)
            .Field("FallAnimationEase", &S::FallAnimationEase)
            .Field("FallScaleInsertPosition", &S::FallScaleInsertPosition)
            .Field("JumpPower", &S::JumpPower)
            .Field("JumpNumber", &S::JumpNumber)
            .Field("JumpDuration", &S::JumpDuration)
            .Field("JumpRotationDuration", &S::JumpRotationDuration)
            .Field("JumpRotationEase", &S::JumpRotationEase)
            .Field("JumpEase", &S::JumpEase)
            .Field("JumpInitialScale", &S::JumpInitialScale)
            .Field("WindowScaleAnimationDuration", &S::WindowScaleAnimationDuration)
            .Field("WindowScaleAnimationInitialCoefficient", &S::WindowScaleAnimationInitialCoefficient)
            .Field("WindowScaleAnimationEase", &S::WindowScaleAnimationEase)
            .Field("WindowCompletingMovementDuration", &S::WindowCompletingMovementDuration)
            .Field("WindowCompletingMovementEase", &S::WindowCompletingMovementEase)
            .Field("GroundPeacesAnimation", &S::GroundPeacesAnimation)
            .Field("ColumnFallAnimationDelay", &S::ColumnFallAnimationDelay)
            .Field("ColumnFallAnimationDuration", &S::ColumnFallAnimationDuration)
            .Field("ColumnFallAnimationHeight", &S::ColumnFallAnimationHeight)
            .Field("ColumnFallAnimationEase", &S::ColumnFallAnimationEase)
            .Field("LevelBaseScaleDuration", &S::LevelBaseScaleDuration)
            .Field("LevelBaseScaleInitialCoefficient", &S::LevelBaseScaleInitialCoefficient)
            .Field("LevelBaseScaleEase", &S::LevelBaseScaleEase);
    }
};

}  // namespace game
