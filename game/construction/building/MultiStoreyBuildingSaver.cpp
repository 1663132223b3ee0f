/*
 * Turns the running building into a BuildingState and holds the latest record, from which
 * MultiStoreyBuilding restores itself at its start. Serialize walks the bases from the ground up:
 * one with a floor gives its design index and completed stages, one without gives its payment or
 * the mark that its design is still to be chosen.
 */
#include "game/construction/building/MultiStoreyBuildingSaver.h"

#include "engine/core/GameObject.h"
#include "game/construction/building/BuildingLevelDesignSelection.h"
#include "game/construction/building/MultiStoreyBuilding.h"
#include "game/construction/floors/BuildingLevel.h"
#include "game/construction/floors/BuildingLevelBase.h"
#include "game/construction/stages/Stage.h"
#include "game/construction/zones/BuyingZone.h"
#include "game/foundation/save/SaveTypes.h"

#include <algorithm>

namespace game {

static const engine::ComponentRegistration<MultiStoreyBuildingSaver> STOREYLINE_UNIQUE_NAME(registration)("MultiStoreyBuildingSaver");
static const SaveTypeRegistration<LevelSaveableState, BuildingState> STOREYLINE_UNIQUE_NAME(stateType)("Storeyline.BuildingState, Storeyline");

void MultiStoreyBuildingSaver::Awake() {
    if (!building) building = gameObject().GetComponent<MultiStoreyBuilding>();
}

bool MultiStoreyBuildingSaver::HaveSavedState() const {
    return State && (!State->LevelsStates.empty() || State->LastBuyingZone || State->DesignNotSelected);
}

BuildingState MultiStoreyBuildingSaver::Serialize() {
    auto* b = building.Get();
    // Until the player has come by, the building shows nothing of its record: a save taken then must not
    // write the progress away.
    if (!b || !b->Initialized) return State ? *State : BuildingState{};
    BuildingState state;
    for (auto& ref : b->LevelBases) {
        auto* base = ref.Get();
        if (!base) continue;
        auto* selection = base->DesignSelection.Get();
        auto* level = base->BuildingLevel.Get();
        if (selection && selection->SelectedDesign && level) {
            // Only the number is kept. The restore completes that many stages counting from the
            // first, so the record fits floors whose stages are finished in order.
            const int done =
                static_cast<int>(std::count_if(level->Stages.begin(), level->Stages.end(),
                                               [](const engine::Ref<Stage>& s) { return s && s->Completed; }));
            state.LevelsStates.push_back(BuildingLevelState{selection->SelectedDesign->Index, done});
            continue;
        }
        auto* zone = base->BuyingZone.Get();
        if (!zone) continue;
        // No payment is stored for this case; on restore the mark leads to ReturnMoney instead of
        // ResumeFrom.
        if (zone->Bought() && !(selection && selection->SelectedDesign)) {
            state.DesignNotSelected = true;
        } else {
            state.DesignNotSelected = false;
            BuyingZoneState pending;
            static_cast<BuyZoneData&>(pending) = zone->Progress();
            state.LastBuyingZone = pending;
        }
    }
    // This replaces the record that HaveSavedState looks at, which is why Initialize works on a
    // copy.
    State = state;
    return state;
}

}  // namespace game
