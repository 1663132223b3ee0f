/*
 * Rewrites the builder's three timings at the start of a building step, according to the section's
 * kind. UnitBuilding raises OnBuild before it reads its timings, so what Build writes applies to
 * that same step. Nothing is undone when the step ends: the values stay until a later OnBuild or
 * another writer changes them.
 */
#include "game/abilities/building/ForceBuildingStatsSetter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/abilities/boosters/PlayerBuildingBooster.h"
#include "game/abilities/building/SectionKinds.h"
#include "game/abilities/building/UnitBuilding.h"
#include "game/abilities/building/UnitBuildingStatsRegulator.h"

namespace game {

static const engine::ComponentRegistration<ForceBuildingStatsSetter> STOREYLINE_UNIQUE_NAME(registration)("ForceBuildingStatsSetter");

void ForceBuildingStatsSetter::Start() {
    if (!unitBuilding) unitBuilding = gameObject().GetComponentInChildren<UnitBuilding>(true);
    if (!statsRegulator) statsRegulator = gameObject().GetComponentInChildren<UnitBuildingStatsRegulator>(true);
    if (!buildingBooster) buildingBooster = gameObject().GetComponentInChildren<PlayerBuildingBooster>(true);
    if (auto* b = unitBuilding.Get()) connection_ = b->OnBuild.Subscribe([this](ISection& s, Segment*) { Build(s); });
}

void ForceBuildingStatsSetter::Build(ISection& section) {
    auto* b = unitBuilding.Get();
    if (!b) return;
    const SectionKind* kind = FindSectionKind(section);
    if (kind && kind->forcedTimings) {
        // Straight into the building, past the boost lock: they hold for the step that is starting.
        b->delayAfterAnimation = delayAfterAnimation;
        b->cooldown = cooldown;
        b->cooldownInMotion = cooldownInMotion;
        return;
    }
    // Kinds without a row come here too. During a timed boost its stored values are put back;
    // otherwise the permanent booster is told to update.
    auto* regulator = statsRegulator.Get();
    if (regulator && regulator->Boosted)
        regulator->ReturnBoostedValues();
    else if (auto* permanent = buildingBooster.Get())
        permanent->UpdateStats();
}

}  // namespace game
