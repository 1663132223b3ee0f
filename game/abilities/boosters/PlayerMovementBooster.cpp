/*
 * Keeps the unit's walking speed in step with the permanent speed booster, from Start and on every
 * booster change. Without a regulator nothing is set and the initial speed reads as 0.
 */
#include "game/abilities/boosters/PlayerMovementBooster.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/economy/boosters/IPermanentBoostersSystem.h"
#include "game/unit/movement/UnitMovementStatsRegulator.h"

namespace game {

static const engine::ComponentRegistration<PlayerMovementBooster> STOREYLINE_UNIQUE_NAME(registration)("PlayerMovementBooster");

UnitMovementStatsRegulator* PlayerMovementBooster::Regulator() {
    // Looked up on first use, and again if the reference is empty, so calls made before Start work
    // too.
    if (!regulator_) regulator_ = gameObject().GetComponentInChildren<UnitMovementStatsRegulator>(true);
    return regulator_.Get();
}

float PlayerMovementBooster::InitialSpeed() {
    auto* regulator = Regulator();
    return regulator ? regulator->InitialSpeed() : 0.f;
}

void PlayerMovementBooster::Start() {
    if (BoostersSystem) changed_ = BoostersSystem->BoostersChanged().Subscribe([this] { UpdateStats(); });
    if (auto* regulator = Regulator()) regulator->SetInitialSpeed();
    UpdateStats();
}

void PlayerMovementBooster::UpdateStats() {
    auto* regulator = Regulator();
    if (!regulator) return;
    const float coefficient =
        BoostersSystem ? BoostersSystem->GetBoostedValueFor(PermanentBoosterType::MoveSpeed) : 0.f;
    // Based on the initial speed, not the current one, so updates do not pile up: 2 with a
    // coefficient of 0.25 gives 2.5 each time.
    regulator->SetSpeed(InitialSpeed() + coefficient * InitialSpeed());
}

}  // namespace game
