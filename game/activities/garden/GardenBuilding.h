#pragma once

#include "engine/core/Component.h"
#include "engine/core/EditorEvent.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "game/animations/JellyScaleAnimation.h"
#include "game/animations/MoveAnimation.h"
#include "game/animations/ScaleAnimation.h"
#include "game/foundation/levelstate/LevelSaveable.h"
#include "game/foundation/tasks/ITaskExecutorObservable.h"
#include "game/foundation/tasks/ITaskFinisherObservable.h"
#include "game/ui/confetti/IMakeConfetti.h"

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

struct GardenState : LevelSaveableState {
    int StageIndex = 0;
    template <class R>
    static void Reflect(R& r) {
        r.Field("StageIndex", &GardenState::StageIndex);
    }
};

// The garden, laid out in saved stages: one stage object shown at a time, the next one when the
// garden's progress asks for it. Its last stage is the finished garden.
class GardenBuilding : public LevelSaveable<GardenState>, public IMakeConfetti {
public:
    template <class R>
    static void Reflect(R& r) {
        LevelSaveable::Reflect(r);
        r.Field("OnComplete", &GardenBuilding::OnComplete)
            .Field("stages", &GardenBuilding::stages)
            .Method("UpdateStage", &GardenBuilding::UpdateStage)
            .Method("SetStage", &GardenBuilding::SetStage);
    }

    void OnEnable() override;
    void Start() override;

    void UpdateStage();
    // A stage past the last is logged and ignored.
    void SetStage(int index);
    // The stage being shown while a change runs, one more than the one shown otherwise.
    int CurrentStage() const { return currentStageIndex_; }
    int StageIndex() const { return state_ ? state_->StageIndex : 0; }
    bool AtLastStage() const { return !stages.empty() && StageIndex() == static_cast<int>(stages.size()) - 1; }

    GardenState Serialize() override { return state_ ? *state_ : GardenState{}; }
    void Deserialize(const GardenState& state) override { state_ = state; }
    engine::Event<>& MakeConfetti() override { return makeConfetti_; }

    engine::Event<> Updated;
    engine::EditorEvent OnComplete;
    std::vector<engine::Ref<engine::GameObject>> stages;

private:
    void HideAll();
    std::optional<GardenState> state_;
    int currentStageIndex_ = 0;
    bool started_ = false;
    engine::Event<> makeConfetti_;
};

// Turns two of the gardens' stages into a tutorial step's start and end.
class GardenBuildingObserver : public engine::Component, public ITaskExecutorObservable, public ITaskFinisherObservable {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("stageToExecute", &GardenBuildingObserver::stageToExecute)
            .Field("stageToFinish", &GardenBuildingObserver::stageToFinish)
            .Field("gardens", &GardenBuildingObserver::gardens);
    }
    void Start() override;
    void OnDestroy() override;

    int stageToExecute = 0;
    int stageToFinish = 0;
    std::vector<engine::Ref<GardenBuilding>> gardens;

private:
    void CheckExecute();
    void CheckFinish();
    bool AnyAt(int stage) const;
    engine::Connections execute_;
    engine::Connections finish_;
};

// A small garden that ends a tutorial step when reported complete.
class MiniGardenBuilding : public engine::Component, public ITaskFinisherObservable {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Method("Complete", &MiniGardenBuilding::Complete);
    }
    void Complete() { FinishTask.Invoke(); }
};

// A planted plant grows in: its base pops up, then its tops, then it slides back into place.
class PlantsAnimation : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("bottomScaleAnimation", &PlantsAnimation::bottomScaleAnimation)
            .Field("topScaleAnimations", &PlantsAnimation::topScaleAnimations)
            .Field("moveAnimation", &PlantsAnimation::moveAnimation)
            .Field("delayBetweenAnimations", &PlantsAnimation::delayBetweenAnimations)
            .Method("StartAnimation", &PlantsAnimation::StartAnimation);
    }
    void StartAnimation();
    void OnDestroy() override { sequence_.Kill(); }

    engine::Ref<ScaleAnimation> bottomScaleAnimation;
    std::vector<engine::Ref<ScaleAnimation>> topScaleAnimations;
    engine::Ref<MoveAnimation> moveAnimation;
    float delayBetweenAnimations = 0.2f;

private:
    engine::Sequence sequence_;
};

enum class BushSculptureStateType { Digging = 0, OldBush = 1, Complete = 2 };
inline constexpr std::array<std::pair<std::string_view, BushSculptureStateType>, 3> kBushSculptureStateTypeNames{{
    {"Digging", BushSculptureStateType::Digging},
    {"OldBush", BushSculptureStateType::OldBush},
    {"Complete", BushSculptureStateType::Complete},
}};
constexpr std::span<const std::pair<std::string_view, BushSculptureStateType>> EnumEntries(BushSculptureStateType) {
    return kBushSculptureStateTypeNames;
}

struct BushSculptureState : LevelSaveableState {
    game::BushSculptureStateType BushSculptureStateType = game::BushSculptureStateType::Digging;
    template <class R>
    static void Reflect(R& r) {
        r.Field("BushSculptureStateType", &BushSculptureState::BushSculptureStateType);
    }
};

// A bush sculpture in three saved stages; the finished one is celebrated.
class BushSculptureBuilding : public LevelSaveable<BushSculptureState>, public IMakeConfetti {
public:
    template <class R>
    static void Reflect(R& r) {
        LevelSaveable::Reflect(r);
        r.Field("OnComplete", &BushSculptureBuilding::OnComplete)
            .Field("stage", &BushSculptureBuilding::stage)
            .Method("SetNumberOfStage", &BushSculptureBuilding::SetNumberOfStage);
    }

    void OnEnable() override;
    void Start() override;
    void SetState(BushSculptureStateType type);
    // A number outside the stages is logged and ignored.
    void SetNumberOfStage(int number);
    BushSculptureStateType CurrentState() const {
        return state_ ? state_->BushSculptureStateType : BushSculptureStateType::Digging;
    }

    BushSculptureState Serialize() override { return state_ ? *state_ : BushSculptureState{}; }
    void Deserialize(const BushSculptureState& state) override { state_ = state; }
    engine::Event<>& MakeConfetti() override { return makeConfetti_; }

    engine::EditorEvent OnComplete;
    std::vector<engine::Ref<engine::GameObject>> stage;

private:
    void HideAll();
    std::optional<BushSculptureState> state_;
    engine::Event<> makeConfetti_;
    bool started_ = false;
};

// The finished sculpture drops in from above and lands with a bounce and a puff of leaves.
class BushSculptureFall : public engine::Component {
public:
    static constexpr float kDropHeight = 8;
    static constexpr float kLandingHeight = 1.2f;
    static constexpr float kFallDuration = 0.75f;

    template <class R>
    static void Reflect(R& r) {
        r.Field("jellyScaleAnimation", &BushSculptureFall::jellyScaleAnimation)
            .Field("bushExplosionVFX", &BushSculptureFall::bushExplosionVFX);
    }
    void OnEnable() override;
    void OnDestroy() override { fall_.Kill(); }

    engine::Ref<JellyScaleAnimation> jellyScaleAnimation;
    engine::Ref<engine::ParticleSystem> bushExplosionVFX;

private:
    engine::Tween fall_;
};

}  // namespace game
