/*
 * Start subscribes to booster changes, has the regulator record its initial stats and applies the
 * current coefficient; each later change runs UpdateStats again. With no boosters system the
 * coefficient is 0 and the initial cooldowns stand.
 */
#include "game/abilities/boosters/PlayerBuildingBooster.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/economy/boosters/IPermanentBoostersSystem.h"
#include "game/abilities/building/UnitBuildingStatsRegulator.h"

#include <algorithm>

namespace game {

static const engine::ComponentRegistration<PlayerBuildingBooster> STOREYLINE_UNIQUE_NAME(registration)("PlayerBuildingBooster");

UnitBuildingStatsRegulator* PlayerBuildingBooster::Regulator() {
    if (!regulator_) regulator_ = gameObject().GetComponentInChildren<UnitBuildingStatsRegulator>(true);
    return regulator_.Get();
}

void PlayerBuildingBooster::Start() {
    if (BoostersSystem) changed_ = BoostersSystem->BoostersChanged().Subscribe([this] { UpdateStats(); });
    // Must come before UpdateStats, which derives everything from the initial values.
    if (auto* regulator = Regulator()) regulator->SetInitialStats();
    UpdateStats();
}

void PlayerBuildingBooster::UpdateStats() {
    auto* regulator = Regulator();
    if (!regulator) return;
    const float b = BoostersSystem ? BoostersSystem->GetBoostedValueFor(PermanentBoosterType::Building) : 0.f;
    // A coefficient of 1 or more builds without any cooldown; never below 0.
    auto lowered = [b](float initial) { return std::clamp(initial - initial * b, 0.f, std::max(initial, 0.f)); };
    // Starting from the initial values keeps repeated calls from compounding: 0.5 with a
    // coefficient of 0.2 is always 0.4, and with 1.5 the result of -0.25 becomes 0.
    regulator->SetStats(regulator->InitialDelayAfterAnimation(), lowered(regulator->InitialCooldown()),
                        lowered(regulator->InitialCooldownInMotion()));
}

}  // namespace game
