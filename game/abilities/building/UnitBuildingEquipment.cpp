/*
 * Shows the tools when a building step starts and hides them some time after the builder stops.
 * Each stop replaces the pending wait: with a delay of 3, stops at 10 and 11 seconds leave only
 * the hiding due at 14.
 */
#include "game/abilities/building/UnitBuildingEquipment.h"

#include "engine/core/Reflection.h"
#include "game/abilities/building/UnitBuilding.h"
#include "game/unit/movement/Unit.h"

namespace game {

static const engine::ComponentRegistration<UnitBuildingEquipment> STOREYLINE_UNIQUE_NAME(registration)("UnitBuildingEquipment");

void UnitBuildingEquipment::Start() {
    if (!unitBuilding) {
        // The rig is a template of its own inside the unit's: its builder sits elsewhere in the unit.
        auto* unit = gameObject().GetComponentInParent<Unit>(true);
        if (unit) unitBuilding = unit->gameObject().GetComponentInChildren<UnitBuilding>(true);
    }
    auto* building = unitBuilding.Get();
    if (!building) return;
    connections_ += building->BuildingStarted.Subscribe([this](ISection&) { Show(true); });
    connections_ += building->BuildingStopped.Subscribe([this] {
        wait_.Stop();
        wait_ = StartCoroutine(HideLater());
    });
    // Matches the tools to a builder that began its step before this subscription.
    Show(building->Building);
}

engine::Routine UnitBuildingEquipment::HideLater() {
    co_await engine::WaitForSeconds{delay};
    // A new start does not cancel the wait, so the builder is checked again before hiding.
    auto* building = unitBuilding.Get();
    if (!building || !building->Building) Show(false);
}

void UnitBuildingEquipment::Show(bool shown) {
    for (auto& e : equipment)
        if (auto* go = e.Get()) go->SetActive(shown);
}

}  // namespace game
