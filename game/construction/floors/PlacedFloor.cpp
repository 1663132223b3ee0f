#include "game/construction/floors/PlacedFloor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/di/SignalBus.h"
#include "game/construction/floors/BuildingLevel.h"
#include "game/construction/floors/BuildingLevelCompleting.h"
#include "game/construction/floors/LevelUnitsTracker.h"
#include "game/construction/stages/Stage.h"
#include "game/construction/stages/StageSignals.h"

namespace game {

static const engine::ComponentRegistration<PlacedFloor> registration("PlacedFloor");

void PlacedFloor::Start() {
    if (!buildingLevel) buildingLevel = gameObject().GetComponentInChildren<BuildingLevel>(true);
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
    // After the floor's own handlers, so the next stage is open when the signal goes out.
    for (auto& stage : buildingLevel->Stages)
        if (stage)
            connections_ += stage->OnCompleted.Subscribe([this](Stage& s) {
                if (SignalBus_) SignalBus_->Fire(StageCompleted(&s));
            });
    buildingLevel->ActivateFirstStage();
}

void PlacedFloor::Close() {
    if (closed_ || !buildingLevel) return;
    closed_ = true;
    if (buildingLevel->Completing) buildingLevel->Completing->Execute();
}

}  // namespace game
