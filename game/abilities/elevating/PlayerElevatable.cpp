/*
 * Fires the player's start and stop signals and, through a separate pair of methods, takes the
 * collider and unit movement away for a ride and gives them back after it.
 */
#include "game/abilities/elevating/PlayerElevatable.h"

#include "engine/core/Reflection.h"
#include "game/construction/elevator/ElevatablePlatform.h"
#include "game/construction/elevator/ElevationZoneCollisionTrigger.h"
#include "game/construction/elevator/ElevatorSettings.h"
#include "engine/di/SignalBus.h"
#include "game/unit/movement/UnitMovement.h"
#include "game/unit/player/PlayerSignals.h"

namespace game {

static const engine::ComponentRegistration<PlayerElevatable> STOREYLINE_UNIQUE_NAME(registration)("PlayerElevatable");

void PlayerElevatable::OnElevatingStarted() {
    // Without an injected bus the ride goes on, just unannounced.
    if (signalBus_) signalBus_->Fire(PlayerStartedElevating{});
}

void PlayerElevatable::OnElevatingStopped() {
    if (signalBus_) signalBus_->Fire(PlayerStoppedElevating{});
}

void PlayerElevatable::ElevatingStarted() {
    SetColliderEnabled(false);
    if (auto* movement = unitMovement()) movement->SetEnabled(false);
}

void PlayerElevatable::ElevatingStopped(game::LevelPosition position) {
    SetColliderEnabled(true);
    if (auto* movement = unitMovement()) movement->SetEnabled(true);
    // From here on LevelPosition() answers with the position the ride ended at.
    levelPosition_ = position;
}

}  // namespace game
