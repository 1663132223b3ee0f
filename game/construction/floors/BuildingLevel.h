#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/construction/floors/BuildingLevelCompleting.h"
#include "game/construction/floors/LevelUnitsTracker.h"
#include "game/ui/confetti/IMakeConfetti.h"

#include <vector>

namespace game {

class BuildingLevelBase;
class Stage;

// One storey: its stages are built one after another, and when the last is complete the floor is.
class BuildingLevel : public engine::Component, public IMakeConfetti {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("Number", &BuildingLevel::Number)
            .Field("Stages", &BuildingLevel::Stages)
            .Field("UnitsTracker", &BuildingLevel::UnitsTracker)
            .Field("Completing", &BuildingLevel::Completing)
            .Field("RealLevel", &BuildingLevel::RealLevel)
            .Field("FakeLevel", &BuildingLevel::FakeLevel)
            .Method("Activate", &BuildingLevel::Activate)
            .Method("ActivateFirstStage", &BuildingLevel::ActivateFirstStage)
            .Method("ActivateStage", &BuildingLevel::ActivateStage)
            .Method("AutoCompleteStage", &BuildingLevel::AutoCompleteStage)
            .Method("Deactivate", &BuildingLevel::Deactivate);
    }

    // Shows the floor, listens to its stages and hides them all, before any is activated.
    void Activate();
    void ActivateFirstStage();
    // Indexes outside the stages (a save from a longer floor) are ignored.
    void ActivateStage(int index);
    // Restores a finished stage without its completion, so the floor does not move on by itself.
    void AutoCompleteStage(int index);
    void Deactivate();
    bool HaveNextStage(int completedIndex) const;
    void ActivateNextStage(int completedIndex);
    // -1 for a stage that is not the floor's.
    int IndexOf(const Stage& stage) const;

    void OnDestroy() override { stageConnections_.Clear(); }

    engine::Event<>& MakeConfetti() override { return makeConfetti_; }

    // Raised once, after Completed is set.
    engine::Event<BuildingLevel&> OnCompleted;
    // 1-based place in the building.
    int Number = 1;
    bool Completed = false;
    // The stage activated last.
    engine::Ref<Stage> CurrentStage;
    // Building order.
    std::vector<engine::Ref<Stage>> Stages;
    engine::Ref<LevelUnitsTracker> UnitsTracker;
    engine::Ref<BuildingLevelCompleting> Completing;
    // The full floor, and the lighter stand-in shown once it is finished.
    engine::Ref<engine::GameObject> RealLevel;
    engine::Ref<engine::GameObject> FakeLevel;
    // The pad it stands on; empty for a floor placed in the level.
    engine::Ref<BuildingLevelBase> Base;

private:
    void OnStageComplete(Stage& stage);
    Stage* StageAt(int index) const;

    engine::Event<> makeConfetti_;
    engine::Connections stageConnections_;
};

}  // namespace game
