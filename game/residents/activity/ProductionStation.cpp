#include "game/residents/activity/ProductionStation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "game/residents/activity/ProductStack.h"
#include "game/unit/stack/UnitStackHolder.h"

#include <algorithm>

namespace game {

void ProductionStation::OnEnable() {
    waitingUnits_.clear();
    prepareTimeLimitInternal_ = prepareTimeLimit;
}

void ProductionStation::SetUnitHolder(UnitStackHolder* unit) {
    if (unit && considerTimeLimitFactor)
        prepareTimeLimitInternal_ = prepareTimeLimit + prepareTimeLimit * (1 - unit->ProductionFactor);
    unitStackHolder_ = unit;
}

void ProductionStation::RemoveUnit(UnitStackHolder& unit) {
    std::erase_if(waitingUnits_, [&](const engine::Ref<UnitStackHolder>& u) { return u.Get() == &unit || !u; });
    if (!OccupiedBy(unit)) return;
    UnitStackHolder* next = waitingUnits_.empty() ? nullptr : waitingUnits_.front().Get();
    SetUnitHolder(next);
}

void ProductionStation::OnTriggerEnter(engine::Collider& other) {
    auto* unit = other.gameObject().GetComponent<UnitStackHolder>();
    if (!unit) return;
    if (Occupied())
        waitingUnits_.emplace_back(unit);
    else
        SetUnitHolder(unit);
    canWork_ = true;
}

void ProductionStation::OnTriggerExit(engine::Collider& other) {
    auto* unit = other.gameObject().GetComponent<UnitStackHolder>();
    if (!unit) return;
    RemoveUnit(*unit);
    if (Occupied()) return;
    canWork_ = false;
    prepareTime_ = 0;
}

void ProductionStation::Update() {
    auto* unit = GetUnitStackHolder();
    if (!canWork_ || !unit) return;
    if (unit->Count >= unit->MaxCount) {
        // Starts again from nothing once the unit has room.
        prepareTime_ = 0;
        return;
    }
    // A unit carrying another kind pauses the work, keeping the progress.
    if (unit->Count > 0 && unit->ProductType != productType) return;
    prepareTime_ += engine::Time::deltaTime();
    if (Progress() > prepareInterval) OnProgressReady.Invoke();
    if (prepareTime_ < prepareTimeLimitInternal_) return;
    if (addToProductStack) {
        if (auto* pad = productStack.Get()) pad->AddProductToStack();
    } else {
        unit->Add(productType, nullptr);
    }
    prepareTime_ = 0;
    FinishPrepare.Invoke();
}

}  // namespace game
