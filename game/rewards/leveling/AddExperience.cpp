/*
 * Sends the component's value over the injected signal bus as gained experience, and does nothing
 * while no bus is set.
 */
#include "game/rewards/leveling/AddExperience.h"

#include "game/rewards/leveling/IPlayerLevelingSystem.h"

namespace game {

static const engine::ComponentRegistration<AddExperience> STOREYLINE_UNIQUE_NAME(registration)("AddExperience");

void AddExperience::Add() {
    if (signalBus_) signalBus_->Fire(PlayerGainedExperience{value});
}

}  // namespace game
