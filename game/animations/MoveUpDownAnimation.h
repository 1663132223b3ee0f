/*
 * Declares a hover component that swings a target between its height at the start and
 * movementOffset below it. Start may begin the hover by itself, StartAnimation and StopAnimation
 * control it from outside, and movement holds the one running tween between these calls.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace game {

// Hovers a target down and up for ever (arrows, markers).
class MoveUpDownAnimation : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("movementOffset", &MoveUpDownAnimation::movementOffset)
            .Field("movementDuration", &MoveUpDownAnimation::movementDuration)
            .Field("movementEase", &MoveUpDownAnimation::movementEase)
            .Field("startAnimationOnStart", &MoveUpDownAnimation::startAnimationOnStart)
            .Field("resetPosition", &MoveUpDownAnimation::resetPosition)
            .Field("target", &MoveUpDownAnimation::target)
            .Method("StartAnimation", &MoveUpDownAnimation::StartAnimation)
            .Method("StopAnimation", &MoveUpDownAnimation::StopAnimation);
    }

    void Start() override;
    // The loop has no end of its own, so it must be killed with the component.
    void OnDestroy() override { movement.Kill(); }
    void StartAnimation();
    // Without resetPosition the target stays where the hover left it.
    void StopAnimation();

    // Taken off the world height: a target at 3 swings between 3 and 2.75.
    float movementOffset = 0.25f;
    // Seconds for one way, so down and up again takes twice this.
    float movementDuration = 1;
    engine::Ease movementEase = engine::Ease::InOutSine;
    bool startAnimationOnStart = false;
    bool resetPosition = false;
    // This object when not set.
    engine::Ref<engine::GameObject> target;
    engine::Tween movement;

private:
    engine::Transform& Target();
};

}  // namespace game
