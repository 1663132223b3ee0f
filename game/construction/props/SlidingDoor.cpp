/*
 * Slides a door between two positions that are only known after a short delay. Start schedules the
 * unlock, which records the closed place and derives the open one; calls to Open and Close before
 * that are dropped, not remembered.
 */
#include "game/construction/props/SlidingDoor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace game {

static const engine::ComponentRegistration<SlidingDoor> STOREYLINE_UNIQUE_NAME(registration)("SlidingDoor");

void SlidingDoor::Start() {
    unlock_ = engine::Tweens::DelayedCall(
        lockedDelay,
        [this] {
            closedPosition = gameObject().transform().position();
            // With the default offset, a door resting at height 2 opens to 2.5.
            openedPosition = closedPosition + movementOffset;
            locked = false;
        },
        false, *this);
}

void SlidingDoor::Open() {
    if (locked || opened) return;
    // Set as the slide begins, so Close can turn back a door that is still opening.
    opened = true;
    MoveTo(openedPosition);
}

void SlidingDoor::Close() {
    if (locked || !opened) return;
    opened = false;
    MoveTo(closedPosition);
}

void SlidingDoor::MoveTo(const engine::Vector3& position) {
    movement.Kill();
    movement = engine::Tweens::Move(gameObject().transform(), position, movementDuration).SetEase(movementEase);
}

}  // namespace game
