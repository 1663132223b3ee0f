/*
 * Keeps a fishing station and its one unit in step with a product stack: both stop while the stack
 * is full and resume when it has room. The stack's two events lead to OnStackChanged, which works
 * out the state afresh each time instead of remembering the last one.
 */
#include "game/activities/fishing/FishingZone.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/residents/activity/ProductStack.h"
#include "game/residents/activity/ProductionStation.h"
#include "game/abilities/tools/UnitFishing.h"

namespace game {

static const engine::ComponentRegistration<FishingZone> STOREYLINE_UNIQUE_NAME(registration)("FishingZone");

IProductionStation* FishingZone::Station() const { return productionStation.Get(); }

// A zone with no stack wired never counts as full.
bool FishingZone::StackIsFull() const {
    auto* pad = productStack.Get();
    return pad && pad->Full();
}

void FishingZone::ResetUnit(UnitFishing& unit) {
    if (unitFishing_.Get() == &unit) unitFishing_.Reset();
}

void FishingZone::Start() {
    if (auto* pad = productStack.Get()) {
        connections_ += pad->OnAdd.Subscribe([this] { OnStackChanged(); });
        connections_ += pad->OnDecrease.Subscribe([this] { OnStackChanged(); });
    }
    // Run once by hand, so a stack that is already full stops the station without waiting for an
    // event.
    OnStackChanged();
}

void FishingZone::OnStackChanged() {
    auto* station = productionStation.Get();
    if (!station) return;
    // Runs on every add and decrease, not only when full turns to not full, so the calls below can
    // repeat in the same state.
    const bool full = StackIsFull();
    station->gameObject().SetActive(!full);
    auto* unit = unitFishing_.Get();
    if (full) {
        if (unit) {
            if (auto* stack = unit->GetUnitStackHolder()) station->RemoveUnit(*stack);
            unit->StopFishing();
        }
        station->SetCanWork(false);
    } else if (unit) {
        unit->StartFishing();
        station->SetCanWork(true);
    }
}

}  // namespace game
