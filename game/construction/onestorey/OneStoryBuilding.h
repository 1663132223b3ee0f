#pragma once

#include "engine/core/EditorEvent.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/construction/building/MultiStoreyBuilding.h"
#include "game/construction/floors/BuildingLevel.h"
#include "game/foundation/levelstate/LevelSaveable.h"
#include "game/foundation/tasks/ITutorialTaskCaller.h"
#include "game/foundation/tasks/ITutorialTaskExecutor.h"

#include <optional>

namespace game {

class Stage;

struct PreparationForBuildingState : LevelSaveableState {
    int CompletedStagesCount = 0;
    template <class R>
    static void Reflect(R& r) {
        r.Field("CompletedStagesCount", &PreparationForBuildingState::CompletedStagesCount);
    }
};

// A one-storey building's floor was built live.
struct OneStoreyBuildingLevelCompleted {
    BuildingLevel* Level = nullptr;
};

// A building of one floor placed in the level: its stages are built in order and kept per level as a
// count of finished stages. Once the floor is built and nobody is left on it, its closing actions run.
class OneStoryBuilding : public LevelSaveable<PreparationForBuildingState>,
                         public ITutorialTaskExecutor {
public:
    template <class R>
    static void Reflect(R& r) {
        LevelSaveable::Reflect(r);
        r.Field("BuildingLevel", &OneStoryBuilding::BuildingLevel);
        r.Field("Building", &OneStoryBuilding::Building);
        r.Field("OnBuildingLevelCompleted", &OneStoryBuilding::OnBuildingLevelCompleted);
        r.Field("OnBuildingLevelCompletedIgnoreSave", &OneStoryBuilding::OnBuildingLevelCompletedIgnoreSave);
        r.Field("OnLevelEmptied", &OneStoryBuilding::OnLevelEmptied);
        r.Method("InvokeTutorialTask", &OneStoryBuilding::InvokeTutorialTask);
    }

    void Start() override;
    void OnDestroy() override;

    // Every stage of the floor is complete.
    bool Completed() const;
    // Before the building has started, the count it was saved with.
    int CompletedStagesCount() const;
    // The floor was built and emptied, live or restored.
    bool Emptied() const { return emptied_; }

    engine::Event<>& OnExecuteTutorialTask() override { return onExecuteTutorialTask_; }
    void ExecuteTutorialTask() override { onExecuteTutorialTask_.Invoke(); }
    // For editor events: tells the tutorial only while it has this building open.
    void InvokeTutorialTask() {
        if (opened_) onExecuteTutorialTask_.Invoke();
    }
    bool Opened() const override { return opened_; }
    void Open() override { opened_ = true; }
    void Close() override { opened_ = false; }

    PreparationForBuildingState Serialize() override;
    void Deserialize(const PreparationForBuildingState& state) override { state_ = state; }

    engine::Ref<game::BuildingLevel> BuildingLevel;
    // Started once this floor is built and emptied; none for a building that stands alone.
    engine::Ref<MultiStoreyBuilding> Building;
    // Also replayed when a built floor is restored.
    engine::EditorEvent OnBuildingLevelCompleted;
    // Only when the floor is built live.
    engine::EditorEvent OnBuildingLevelCompletedIgnoreSave;
    engine::EditorEvent OnLevelEmptied;

private:
    void Restore(int completedStages);
    void LevelCompleted();
    void LevelEmptied();
    void StageCompleted(Stage& stage);

    engine::Event<> onExecuteTutorialTask_;
    bool opened_ = false;
    bool emptied_ = false;
    bool started_ = false;
    std::optional<PreparationForBuildingState> state_;
    engine::Connections connections_;
    engine::Connection levelEmpty_;
};

void DeclareOneStoreySignals(engine::di::SignalBus& bus);

}  // namespace game
