/*
 * Runs a one-storey building's single floor from its first stage to the moment it is complete and
 * empty. Start either restores the saved number of stages or opens the first one, and only then
 * listens to the floor. A completed floor leads through LevelCompleted to LevelEmptied, at once or
 * when the units tracker reports that everyone has left. Only the count of completed stages is
 * saved; the rest is rebuilt from it.
 */
#include "game/construction/onestorey/OneStoryBuilding.h"

#include "engine/core/GameObject.h"
#include "game/construction/floors/BuildingLevelCompleting.h"
#include "game/construction/floors/LevelUnitsTracker.h"
#include "game/construction/onestorey/BaseBuilding.h"
#include "game/construction/stages/Stage.h"
#include "game/construction/stages/StageSignals.h"
#include "game/foundation/save/SaveTypes.h"

#include <algorithm>

namespace game {

static const engine::ComponentRegistration<OneStoryBuilding> STOREYLINE_UNIQUE_NAME(registration)("OneStoryBuilding");
static const SaveTypeRegistration<LevelSaveableState, PreparationForBuildingState> STOREYLINE_UNIQUE_NAME(stateType)(
    "Storeyline.PreparationForBuildingState, Storeyline");

void DeclareOneStoreySignals(engine::di::SignalBus& bus) {
    bus.DeclareSignal<OneStoreyBuildingLevelCompleted>();
    DeclareBaseBuildingSignals(bus);
}

void OneStoryBuilding::Start() {
    started_ = true;
    auto* level = BuildingLevel.Get();
    if (!level) return;
    level->Activate();
    // Restoring comes before the subscriptions below, so stages completed from the save do not
    // reach StageCompleted and are not signalled or saved again.
    if (state_)
        Restore(state_->CompletedStagesCount);
    else
        level->ActivateFirstStage();
    // After the floor's own stage handlers, so the next stage is open when a stage is reported.
    connections_ += level->OnCompleted.Subscribe([this](game::BuildingLevel&) { LevelCompleted(); });
    for (auto& stage : level->Stages)
        if (stage) connections_ += stage->OnCompleted.Subscribe([this](Stage& s) { StageCompleted(s); });
}

void OneStoryBuilding::OnDestroy() {
    connections_.Clear();
    levelEmpty_.Disconnect();
}

// One missing or unfinished stage makes this false, while a floor with an empty stage list counts
// as completed.
bool OneStoryBuilding::Completed() const {
    auto* level = BuildingLevel.Get();
    if (!level) return false;
    for (auto& stage : level->Stages)
        if (!stage || !stage->Completed) return false;
    return true;
}

// Replays the saved count on the floor. With three stages and a count of 1, stage 0 is completed
// automatically and stage 1 is opened; with a count of 3 the floor is finished here as well.
void OneStoryBuilding::Restore(int completedStages) {
    auto* level = BuildingLevel.Get();
    const int count = static_cast<int>(level->Stages.size());
    for (int i = 0; i < completedStages && i < count; ++i) {
        level->ActivateStage(i);
        level->AutoCompleteStage(i);
    }
    if (completedStages < count) {
        // A negative count completes nothing and opens stage 0.
        level->ActivateStage(std::max(completedStages, 0));
        return;
    }
    // A count from a floor with more stages leaves this one built but never finished.
    if (completedStages > count) return;
    level->Completed = true;
    // OnBuildingLevelCompletedIgnoreSave and the completion signal are left out here; they belong
    // to a floor completed in play.
    OnBuildingLevelCompleted.Invoke();
    // Nobody stood on it while the game was away.
    LevelEmptied();
}

void OneStoryBuilding::StageCompleted(Stage& stage) {
    if (signalBus_ && signalBus_->IsDeclared<game::StageCompleted>()) signalBus_->Fire(game::StageCompleted(&stage));
    ScheduleSave();
}

void OneStoryBuilding::LevelCompleted() {
    auto* level = BuildingLevel.Get();
    OnBuildingLevelCompleted.Invoke();
    OnBuildingLevelCompletedIgnoreSave.Invoke();
    // Without a tracker there is nobody to wait for, so the floor counts as empty.
    auto* tracker = level->UnitsTracker.Get();
    if (!tracker || tracker->LevelEmpty())
        LevelEmptied();
    else
        levelEmpty_ = tracker->OnLevelEmpty.Subscribe([this] { LevelEmptied(); });
    if (signalBus_ && signalBus_->IsDeclared<OneStoreyBuildingLevelCompleted>())
        signalBus_->Fire(OneStoreyBuildingLevelCompleted{level});
}

// Reached from a restore, from completion or from the tracker's event. It sets up the building
// that follows, if there is one, and then lets the floor run its completing step.
void OneStoryBuilding::LevelEmptied() {
    levelEmpty_.Disconnect();
    // The tracker reports every leaving that empties the floor; the floor closes once.
    if (emptied_) return;
    emptied_ = true;
    if (auto* building = Building.Get()) building->Initialize();
    if (auto* completing = BuildingLevel->Completing.Get()) completing->Execute();
    OnLevelEmptied.Invoke();
    // The tutorial task is announced only when opened_ is set by this time.
    if (opened_) onExecuteTutorialTask_.Invoke();
}

int OneStoryBuilding::CompletedStagesCount() const {
    // Until it has started, its stages do not show the restored count yet.
    if (!started_ && state_) return state_->CompletedStagesCount;
    int count = 0;
    if (auto* level = BuildingLevel.Get())
        for (auto& stage : level->Stages)
            if (stage && stage->Completed) ++count;
    return count;
}

PreparationForBuildingState OneStoryBuilding::Serialize() {
    PreparationForBuildingState state;
    state.CompletedStagesCount = CompletedStagesCount();
    return state;
}

}  // namespace game
