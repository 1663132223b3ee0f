/*
 * Runs a floor from level start to its closing actions. Start activates it, listens for its
 * completion and begins the first stage; on completion it closes at once if its tracker is missing
 * or empty, and otherwise waits for the tracker to report it empty. Close lets the actions run at
 * most once.
 */
#include "game/construction/floors/PlacedFloor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/construction/floors/BuildingLevel.h"
#include "game/construction/floors/BuildingLevelCompleting.h"
#include "game/construction/floors/LevelUnitsTracker.h"

namespace game {

static const engine::ComponentRegistration<PlacedFloor> registration("PlacedFloor");

void PlacedFloor::Start() {
    if (!buildingLevel) buildingLevel = gameObject().GetComponent<BuildingLevel>();
    if (!buildingLevel) return;
    buildingLevel->Activate();
    connections_ += buildingLevel->OnCompleted.Subscribe([this](BuildingLevel& level) {
        LevelUnitsTracker* tracker = level.UnitsTracker.Get();
        if (!tracker || tracker->LevelEmpty()) {
            Close();
            return;
        }
        // The tracker reports every leaving that empties it; one is enough.
        emptied_ = tracker->OnLevelEmpty.Subscribe([this] {
            emptied_.Disconnect();
            Close();
        });
    });
    // Comes last, so a stage that completes immediately still finds the listener in place.
    buildingLevel->ActivateFirstStage();
}

void PlacedFloor::Close() {
    if (closed_ || !buildingLevel) return;
    closed_ = true;
    if (buildingLevel->Completing) buildingLevel->Completing->Execute();
}

}  // namespace game
