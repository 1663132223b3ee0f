/*
 * Reads and writes the builder's three live timings and remembers the values of the latest timed
 * boost. The initial timings stay in UnitBuilding and are not written here, which is what lets
 * SetInitialStats restore them. Without a builder, reads give 0 and writes do nothing.
 */
#include "game/abilities/building/UnitBuildingStatsRegulator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/abilities/building/UnitBuilding.h"

namespace game {

static const engine::ComponentRegistration<UnitBuildingStatsRegulator> STOREYLINE_UNIQUE_NAME(registration)("UnitBuildingStatsRegulator");

void UnitBuildingStatsRegulator::Awake() {
    if (!unitBuilding) unitBuilding = gameObject().GetComponentInChildren<UnitBuilding>(true);
}

UnitBuilding* UnitBuildingStatsRegulator::building() const { return unitBuilding.Get(); }

// The pointer to member lets all six getters share one null check.
float UnitBuildingStatsRegulator::Read(float UnitBuilding::*field) const {
    auto* b = building();
    return b ? b->*field : 0;
}

float UnitBuildingStatsRegulator::InitialDelayAfterAnimation() const {
    return Read(&UnitBuilding::initialDelayAfterAnimation);
}
float UnitBuildingStatsRegulator::InitialCooldown() const { return Read(&UnitBuilding::initialCooldown); }
float UnitBuildingStatsRegulator::InitialCooldownInMotion() const {
    return Read(&UnitBuilding::initialCooldownInMotion);
}
float UnitBuildingStatsRegulator::CurrentDelayAfterAnimation() const {
    return Read(&UnitBuilding::delayAfterAnimation);
}
float UnitBuildingStatsRegulator::CurrentCooldown() const { return Read(&UnitBuilding::cooldown); }
float UnitBuildingStatsRegulator::CurrentCooldownInMotion() const { return Read(&UnitBuilding::cooldownInMotion); }

void UnitBuildingStatsRegulator::Write(float delayAfterAnimation, float cooldown, float cooldownInMotion) {
    if (auto* b = building()) {
        b->delayAfterAnimation = delayAfterAnimation;
        b->cooldown = cooldown;
        b->cooldownInMotion = cooldownInMotion;
    }
}

void UnitBuildingStatsRegulator::SetStats(float delayAfterAnimation, float cooldown, float cooldownInMotion,
                                          bool ignoreBoost) {
    if (Boosted && !ignoreBoost) return;
    Write(delayAfterAnimation, cooldown, cooldownInMotion);
}

// Does not look at Boosted, so it overwrites the live timings during a timed boost too;
// ReturnBoostedValues can put them back.
void UnitBuildingStatsRegulator::SetInitialStats() {
    Write(InitialDelayAfterAnimation(), InitialCooldown(), InitialCooldownInMotion());
}

void UnitBuildingStatsRegulator::ActivateBoost(float delayAfterAnimation, float cooldown, float cooldownInMotion) {
    lastBoostedDelayAfterAnimation = delayAfterAnimation;
    lastBoostedCooldown = cooldown;
    lastCooldownInMotion = cooldownInMotion;
    // A second boost during the first is only stored: after cooldowns of 0.1 and then 0.05 the
    // builder keeps 0.1 until ReturnBoostedValues writes 0.05.
    if (!Boosted) Write(delayAfterAnimation, cooldown, cooldownInMotion);
    Boosted = true;
}

void UnitBuildingStatsRegulator::DeactivateBoost() {
    Boosted = false;
    SetInitialStats();
}

void UnitBuildingStatsRegulator::ReturnBoostedValues() {
    // The test keeps values left over from an ended boost from being written.
    if (Boosted) Write(lastBoostedDelayAfterAnimation, lastBoostedCooldown, lastCooldownInMotion);
}

}  // namespace game
