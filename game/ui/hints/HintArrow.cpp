/*
 * Bobs an arrow with an endless yoyo tween between its recorded start position and that position
 * minus the offset.
 */
#include "game/ui/hints/HintArrow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/tween/Tweens.h"

namespace game {

static const engine::ComponentRegistration<HintArrow> STOREYLINE_UNIQUE_NAME(registration)("HintArrow");

void HintArrow::SetStartPosition() {
    startPosition = transform().position();
    hasStart_ = true;
}

void HintArrow::Show() {
    gameObject().SetActive(true);
    if (!hasStart_) SetStartPosition();
    // A repeated Show drops the running tween and restarts from the recorded position, so two
    // tweens never move the arrow at once.
    movement.Kill();
    transform().SetPosition(startPosition);
    // With the default offset, an arrow standing at y 2 goes down to 1.5 and back.
    movement = engine::Tweens::Move(transform(), startPosition - movementOffset, movementDuration)
                   .SetEase(movementEase)
                   .SetLoops(-1, engine::LoopType::Yoyo);
}

void HintArrow::Hide() {
    gameObject().SetActive(false);
    movement.Kill();
}

void HintArrow::Initialize(const engine::Vector3& offset, float duration, engine::Ease ease) {
    SetStartPosition();
    movementOffset = offset;
    movementDuration = duration;
    movementEase = ease;
}

}  // namespace game
