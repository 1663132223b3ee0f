/*
 * Keeps the buying zones of the listed floor bases switched off until the level unlocks them.
 * Start closes the bases already standing and subscribes for the ones created later; both ways
 * lead through TryLock to SetZoneActive. TryUnlock adds the index to unlockedLevels, which
 * Serialize copies into the saved state. That list has to be restored before Start runs, or a base
 * opened earlier is closed again.
 */
#include "game/construction/observers/BuildingLevelsBuyZoneBlocker.h"

#include "engine/core/GameObject.h"
#include "game/construction/building/MultiStoreyBuilding.h"
#include "game/construction/floors/BuildingLevelBase.h"
#include "game/construction/zones/BuyingZone.h"
#include "game/foundation/save/SaveTypes.h"

#include <algorithm>

namespace game {

static const engine::ComponentRegistration<BuildingLevelsBuyZoneBlocker> STOREYLINE_UNIQUE_NAME(registration)("BuildingLevelsBuyZoneBlocker");
static const SaveTypeRegistration<LevelSaveableState, BuildingLevelsBuyZoneBlockerState> STOREYLINE_UNIQUE_NAME(stateType)(
    "Storeyline.BuildingLevelsBuyZoneBlockerState, Storeyline");

namespace {

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

void BuildingLevelsBuyZoneBlocker::Start() {
    auto* building = multiStoreyBuilding.Get();
    if (!building) return;
    baseCreated_ = building->LevelBaseCreated.Subscribe([this](int index) { TryLock(index); });
    for (size_t i = 0; i < building->LevelBases.size(); ++i) TryLock(static_cast<int>(i));
}

// With initiallyLockedLevels {1, 2} and unlockedLevels {1}, bases 0 and 1 are open and base 2 is
// closed.
bool BuildingLevelsBuyZoneBlocker::Unlocked(int index) const {
    return !Contains(initiallyLockedLevels, index) || Contains(unlockedLevels, index);
}

// Only ever switches a zone off; an open base's zone is left in whatever state it has.
void BuildingLevelsBuyZoneBlocker::TryLock(int index) {
    if (!Unlocked(index)) SetZoneActive(index, false);
}

void BuildingLevelsBuyZoneBlocker::TryUnlock(int index) {
    if (Unlocked(index)) return;
    auto* building = multiStoreyBuilding.Get();
    // The index is recorded and saved only when the base exists, so asking too early leaves it
    // locked and a later call can still open it.
    if (building && index >= 0 && static_cast<size_t>(index) < building->LevelBases.size() &&
        building->LevelBases[static_cast<size_t>(index)]) {
        unlockedLevels.push_back(index);
        SetZoneActive(index, true);
        ScheduleSave();
    }
    OnUnlock.Invoke();
}

void BuildingLevelsBuyZoneBlocker::SetZoneActive(int index, bool active) {
    auto* building = multiStoreyBuilding.Get();
    if (!building || index < 0 || static_cast<size_t>(index) >= building->LevelBases.size()) return;
    auto* base = building->LevelBases[static_cast<size_t>(index)].Get();
    if (!base) return;
    if (auto* zone = base->BuyingZone.Get()) zone->gameObject().SetActive(active);
}

BuildingLevelsBuyZoneBlockerState BuildingLevelsBuyZoneBlocker::Serialize() {
    BuildingLevelsBuyZoneBlockerState state;
    state.UnlockedLevels = unlockedLevels;
    return state;
}

}  // namespace game
