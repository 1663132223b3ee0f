#pragma once

#include "engine/core/EditorEvent.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/foundation/levelstate/LevelSaveable.h"
#include "game/ui/confetti/IMakeConfetti.h"

#include <optional>
#include <vector>

namespace engine {
class GameObject;
}

namespace game {

struct BaseBuildingState : LevelSaveableState {
    // The stage shown.
    int StageIndex = 0;
    template <class R>
    static void Reflect(R& r) {
        r.Field("StageIndex", &BaseBuildingState::StageIndex);
    }
};

// A base building showed its next stage.
struct BaseBuildingUpdated {
    engine::GameObject* Stage = nullptr;
};

// A building shown one stage at a time (one object per stage), moved on by the level's editor events.
// The shown stage is kept per level, so a building restored at its last stage celebrates again.
class BaseBuilding : public LevelSaveable<BaseBuildingState>, public IMakeConfetti {
public:
    template <class R>
    static void Reflect(R& r) {
        LevelSaveable::Reflect(r);
        r.Field("OnComplete", &BaseBuilding::OnComplete);
        r.Field("stages", &BaseBuilding::stages);
        r.Method("UpdateStage", &BaseBuilding::UpdateStage);
    }

    void OnEnable() override;
    void Start() override;

    // Shows the next stage. Once the last one is shown there is nothing further: it stays.
    void UpdateStage();
    // The index the next UpdateStage shows.
    int CurrentStage() const { return currentStageIndex_; }

    BaseBuildingState Serialize() override;
    void Deserialize(const BaseBuildingState& state) override { state_ = state; }

    engine::Event<>& MakeConfetti() override { return makeConfetti_; }

    engine::Event<> OnStart;
    engine::Event<> OnFinish;
    engine::EditorEvent OnComplete;
    std::vector<engine::Ref<engine::GameObject>> stages;

private:
    void ShowStage(int index);
    void HideAll();
    int StageCount() const { return static_cast<int>(stages.size()); }

    engine::Event<> makeConfetti_;
    int currentStageIndex_ = 0;
    std::optional<BaseBuildingState> state_;
    bool started_ = false;
};

void DeclareBaseBuildingSignals(engine::di::SignalBus& bus);

}  // namespace game
