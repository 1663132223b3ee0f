/*
 * Renames building objects as the building raises its events. The shared Start finds the building
 * and hands it to the subclass's Listen, which subscribes and keeps its subscriptions in
 * connections_ until OnDestroy clears them. The base tracker names by position in the building,
 * while the floor and stage trackers pick the name by how many floors or stages are completed.
 */
#include "game/construction/observers/BuildingNameTrackers.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/construction/building/MultiStoreyBuilding.h"
#include "game/construction/floors/BuildingLevel.h"
#include "game/construction/floors/BuildingLevelBase.h"
#include "game/construction/stages/Stage.h"
#include "game/construction/zones/BuyingZone.h"

#include <algorithm>

namespace game {

static const engine::ComponentRegistration<BuildingLevelBaseBuyTracker> STOREYLINE_UNIQUE_NAME(baseRegistration)("BuildingLevelBaseBuyTracker");
static const engine::ComponentRegistration<BuildingLevelsTracker> STOREYLINE_UNIQUE_NAME(levelsRegistration)("BuildingLevelsTracker");
static const engine::ComponentRegistration<BuildingStagesTracker> STOREYLINE_UNIQUE_NAME(stagesRegistration)("BuildingStagesTracker");

void ABuildingNameTracker::Start() {
    // A building set beforehand wins; the one on this object is only the fallback. With neither,
    // Listen is not called and nothing is renamed.
    if (!building) building = gameObject().GetComponent<MultiStoreyBuilding>();
    if (auto* watched = building.Get()) Listen(*watched);
}

void BuildingLevelBaseBuyTracker::Listen(MultiStoreyBuilding& watched) {
    // Bases that stand before the subscription raise no event for it, so they are named here
    // first.
    NameZones(watched);
    connections_ += watched.LevelBaseCreated.Subscribe([this, &watched](int) { NameZones(watched); });
}

// Goes through the whole list again on each new base, which gives the earlier zones the same
// names. Bases beyond the end of buyZoneNames keep their own names.
void BuildingLevelBaseBuyTracker::NameZones(MultiStoreyBuilding& watched) {
    const size_t count = std::min(watched.LevelBases.size(), buyZoneNames.size());
    for (size_t i = 0; i < count; ++i) {
        auto* base = watched.LevelBases[i].Get();
        if (auto* zone = base ? base->BuyingZone.Get() : nullptr) zone->gameObject().SetName(buyZoneNames[i]);
    }
}

void BuildingLevelsTracker::Listen(MultiStoreyBuilding& watched) {
    connections_ += watched.LevelCompleted.Subscribe([this, &watched](BuildingLevel& floor) {
        // This check also keeps the index below in range: the completed floors cannot outnumber
        // the floors, nor the floors the names.
        if (watched.Levels.size() > levelsNames.size()) return;
        const auto completed = std::count_if(watched.Levels.begin(), watched.Levels.end(),
                                             [](const engine::Ref<BuildingLevel>& l) { return l && l->Completed; });
        if (completed < 1) return;
        // The count becomes a zero-based index: with two floors completed, the floor gets
        // levelsNames[1], whatever its place in the building.
        floor.gameObject().SetName(levelsNames[static_cast<size_t>(completed - 1)]);
    });
}

void BuildingStagesTracker::Listen(MultiStoreyBuilding& watched) {
    connections_ += watched.BuildingStageCompleted.Subscribe([this, &watched](Stage& stage) {
        // A negative targetFloor is raised to 0 before the cast, as it would otherwise turn into a
        // huge size. The empty check then stops a target of 0 and protects back().
        if (watched.Levels.size() != static_cast<size_t>(std::max(targetFloor, 0)) || watched.Levels.empty()) return;
        auto* last = watched.Levels.back().Get();
        if (!last) return;
        // The stage being completed still reads as not done, so it is not counted yet.
        const auto done = std::count_if(last->Stages.begin(), last->Stages.end(),
                                        [](const engine::Ref<Stage>& s) { return s && s->Completed; });
        // With the default names and one stage already done, the index is 1 and the stage becomes
        // "12_floor1_walls". Stages past the end of the list keep their names.
        if (static_cast<size_t>(done) < stagesNames.size())
            stage.gameObject().SetName(stagesNames[static_cast<size_t>(done)]);
    });
}

}  // namespace game
