/*
 * Turns events of the building and of the zone blocker into the start and finish events of
 * tutorial tasks. Both components subscribe in OnEnable and let go in OnDisable, so nothing is
 * passed on while they are disabled.
 */
#include "game/construction/observers/BuildingObservables.h"

#include "engine/core/Reflection.h"
#include "game/construction/building/MultiStoreyBuilding.h"
#include "game/construction/observers/BuildingLevelsBuyZoneBlocker.h"

namespace game {

static const engine::ComponentRegistration<MultiStoreyBuildingObservable> STOREYLINE_UNIQUE_NAME(buildingRegistration)(
    "MultiStoreyBuildingObservable");
static const engine::ComponentRegistration<BuildingLevelsBuyZoneBlockerObservable> STOREYLINE_UNIQUE_NAME(blockerRegistration)(
    "BuildingLevelsBuyZoneBlockerObservable");

void MultiStoreyBuildingObservable::OnEnable() {
    connections_.Clear();
    auto* building = multiStoreyBuilding.Get();
    if (!building) return;
    // A building initialized before this was enabled has already raised OnInitialize, so the start
    // is passed on here instead.
    if (building->Initialized) ExecuteTask.Invoke();
    connections_ += building->OnInitialize.Subscribe([this] { ExecuteTask.Invoke(); });
    connections_ += building->OnSelectDesign.Subscribe([this] { FinishTask.Invoke(); });
}

void BuildingLevelsBuyZoneBlockerObservable::OnEnable() {
    unlock_.Disconnect();
    if (auto* blocker = buildingLevelsBuyZoneBlocker.Get())
        unlock_ = blocker->OnUnlock.Subscribe([this] { ExecuteTask.Invoke(); });
}

}  // namespace game
