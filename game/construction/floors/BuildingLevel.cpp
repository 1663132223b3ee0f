/*
 * Takes a floor through its stages in list order. Activate subscribes to the stages' completions
 * and hides them, and ActivateFirstStage starts the chain: each completion activates the next
 * index, and the last one sets Completed and raises the floor's own events. Activate has to come
 * first, since without its subscriptions a completed stage moves nothing on.
 */
#include "game/construction/floors/BuildingLevel.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "game/construction/floors/BuildingLevelBase.h"
#include "game/construction/floors/BuildingLevelCompleting.h"
#include "game/construction/floors/LevelUnitsTracker.h"
#include "game/construction/stages/Stage.h"

namespace game {

static const engine::ComponentRegistration<BuildingLevel> STOREYLINE_UNIQUE_NAME(registration)("BuildingLevel");

void BuildingLevel::Activate() {
    gameObject().SetActive(true);
    // Dropping earlier subscriptions lets Activate run again without one completion being handled
    // twice.
    stageConnections_.Clear();
    for (auto& stage : Stages)
        if (stage) stageConnections_ += stage->OnCompleted.Subscribe([this](Stage& s) { OnStageComplete(s); });
    for (auto& stage : Stages)
        if (stage) stage->Deactivate();
}

Stage* BuildingLevel::StageAt(int index) const {
    if (index < 0 || index >= static_cast<int>(Stages.size())) return nullptr;
    return Stages[index].Get();
}

void BuildingLevel::ActivateFirstStage() { ActivateStage(0); }

void BuildingLevel::ActivateStage(int index) {
    Stage* stage = StageAt(index);
    if (!stage) {
        engine::Log::Warning("Floor '{}' has no stage {} of {}; nothing to activate", gameObject().name(), index,
                             Stages.size());
        return;
    }
    // Set before the call, so code that runs inside Activate already sees the new stage as
    // current.
    CurrentStage = stage;
    stage->Activate();
}

void BuildingLevel::AutoCompleteStage(int index) {
    if (Stage* stage = StageAt(index)) stage->AutoComplete();
}

void BuildingLevel::Deactivate() { gameObject().SetActive(false); }

bool BuildingLevel::HaveNextStage(int completedIndex) const {
    // With three stages, index 1 gives 1 < 2 and there is a next one; index 2 does not. The cast
    // makes an empty list give -1 rather than wrap around as an unsigned size would.
    return completedIndex < static_cast<int>(Stages.size()) - 1;
}

void BuildingLevel::ActivateNextStage(int completedIndex) { ActivateStage(completedIndex + 1); }

int BuildingLevel::IndexOf(const Stage& stage) const {
    for (size_t i = 0; i < Stages.size(); ++i)
        if (Stages[i].Get() == &stage) return static_cast<int>(i);
    return -1;
}

void BuildingLevel::OnStageComplete(Stage& stage) {
    const int index = IndexOf(stage);
    if (index < 0) return;
    if (HaveNextStage(index)) {
        ActivateNextStage(index);
        return;
    }
    // A stage finished again for the developers does not finish the floor twice.
    if (Completed) return;
    // Set before the events, so a stage completing again from inside a listener stops at the check
    // above.
    Completed = true;
    engine::Log::Info("Floor '{}' ({}) built", gameObject().name(), Number);
    OnCompleted.Invoke(*this);
    makeConfetti_.Invoke();
}

}  // namespace game
