/*
 * Takes a bot's own means of moving away for an elevator ride and gives them back afterwards. The
 * ride in Elevatable calls ElevatingStarted just before the vertical move and ElevatingStopped
 * just after it, so the two must undo each other.
 */
#include "game/abilities/elevating/BotElevatable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/di/SignalBus.h"
#include "game/construction/elevator/ElevatablePlatform.h"
#include "game/construction/elevator/ElevationZoneCollisionTrigger.h"
#include "game/construction/elevator/ElevatorSettings.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "game/unit/movement/UnitMovement.h"

namespace game {

static const engine::ComponentRegistration<BotElevatable> STOREYLINE_UNIQUE_NAME(registration)("BotElevatable");

// Called from Awake before the zone trigger is connected, so the agent is known by the first ride.
void BotElevatable::OnCreated() { agent_ = gameObject().GetComponentInChildren<engine::NavMeshAgent>(true); }

void BotElevatable::ElevatingStarted() {
    SetColliderEnabled(false);
    if (auto* movement = unitMovement()) movement->SetEnabled(false);
    if (auto* agent = agent_.Get()) agent->SetEnabled(false);
}

void BotElevatable::ElevatingStopped(game::LevelPosition position) {
    SetColliderEnabled(true);
    if (auto* movement = unitMovement()) movement->SetEnabled(true);
    if (auto* agent = agent_.Get()) {
        agent->SetEnabled(true);
        // The agent is enabled first, then takes over the controller's current velocity.
        if (auto* cc = characterController()) agent->SetVelocity(cc->velocity());
    }
    // Remembers which end of the level, top or bottom, the ride finished at.
    levelPosition_ = position;
}

}  // namespace game
