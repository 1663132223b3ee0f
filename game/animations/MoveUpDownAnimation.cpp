/*
 * Runs an endless down-and-up tween on the target, replacing an earlier one on each start.
 */
#include "game/animations/MoveUpDownAnimation.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace game {

static const engine::ComponentRegistration<MoveUpDownAnimation> STOREYLINE_UNIQUE_NAME(registration)("MoveUpDownAnimation");

engine::Transform& MoveUpDownAnimation::Target() {
    if (!target) target = engine::Ref(&gameObject());
    return target->transform();
}

void MoveUpDownAnimation::Start() {
    // Fills in an unset target even when the hover does not start by itself.
    Target();
    if (startAnimationOnStart) StartAnimation();
}

void MoveUpDownAnimation::StartAnimation() {
    engine::Transform& t = Target();
    // Comes before the height is read, so that the hover hangs from the parent's origin.
    if (resetPosition) t.SetLocalPosition(engine::Vector3(0));
    movement.Kill();
    movement = engine::Tweens::MoveY(t, t.position().y - movementOffset, movementDuration)
                   .SetEase(movementEase)
                   .SetLoops(-1, engine::LoopType::Yoyo);
}

void MoveUpDownAnimation::StopAnimation() {
    // Killed first, or the tween could overwrite the reset position.
    movement.Kill();
    engine::Transform& t = Target();
    if (resetPosition) t.SetLocalPosition(engine::Vector3(0));
}

}  // namespace game
