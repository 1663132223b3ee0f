/*
 * Moves the object away by movementOffset and slides it back with a tween, on enabling if
 * moveOnEnable is set.
 */
#include "game/animations/MoveAnimation.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace game {

static const engine::ComponentRegistration<MoveAnimation> STOREYLINE_UNIQUE_NAME(registration)("MoveAnimation");

using engine::Tweens;

void MoveAnimation::OnEnable() {
    if (moveOnEnable) StartAnimation();
}

void MoveAnimation::StartAnimation() {
    // Must be read before the shift, since it is where the slide ends.
    initialPosition = transform().position();
    transform().SetLocalPosition(transform().localPosition() + movementOffset);
    movement.Kill();
    movement = Tweens::Move(transform(), initialPosition, movementDuration).SetEase(movementEase);
}

engine::Sequence MoveAnimation::StartAnimationReverse() {
    // The end point is fixed at this call, wherever the object is when the caller lets the
    // sequence run.
    const engine::Vector3 p = transform().position();
    engine::Sequence s = Tweens::Sequence();
    s.Append(Tweens::Move(transform(), p, movementDuration).SetEase(movementEase));
    return s;
}

void MoveAnimation::PlaceToInitialPosition() { transform().SetPosition(transform().position() + movementOffset); }

}  // namespace game
