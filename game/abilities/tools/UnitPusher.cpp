/*
 * Keeps a unit's pushing flag and announces it, first to code listeners and then through the
 * editor event. Neither method checks the current state, so a repeated call announces again.
 */
#include "game/abilities/tools/UnitPusher.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/unit/movement/UnitMovement.h"

namespace game {

static const engine::ComponentRegistration<UnitPusher> STOREYLINE_UNIQUE_NAME(pusher)("UnitPusher");
static const engine::ComponentRegistration<UnitPusherCollisionTrigger> STOREYLINE_UNIQUE_NAME(pusherTrigger)("UnitPusherCollisionTrigger");
static const engine::ComponentRegistration<SwimmingCirclesLifter> STOREYLINE_UNIQUE_NAME(lifter)("SwimmingCirclesLifter");
static const engine::ComponentRegistration<CirclesLifterCollisionTrigger> STOREYLINE_UNIQUE_NAME(lifterTrigger)(
    "CirclesLifterCollisionTrigger");

void UnitPusher::Awake() { unitMovement_ = gameObject().GetComponent<UnitMovement>(); }

void UnitPusher::StartPushing() {
    // Set before the events, so handlers that read Pushing() already see the new state.
    pushing_ = true;
    OnStartPushing.Invoke();
    OnStarPushingEvent.Invoke();
}

void UnitPusher::StopPushing() {
    pushing_ = false;
    OnStopPushing.Invoke();
    OnStopPushingEvent.Invoke();
}

}  // namespace game
