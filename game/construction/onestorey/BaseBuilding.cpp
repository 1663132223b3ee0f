/*
 * Shows one stage object at a time and remembers its index in the saved state. Start shows the
 * restored stage, or the first one, and each UpdateStage moves one further; both go through
 * ShowStage, which records the index, raises the events and schedules a save. currentStageIndex_
 * runs one ahead of the saved StageIndex.
 */
#include "game/construction/onestorey/BaseBuilding.h"

#include "engine/core/GameObject.h"
#include "game/foundation/save/SaveTypes.h"

#include <algorithm>

namespace game {

static const engine::ComponentRegistration<BaseBuilding> STOREYLINE_UNIQUE_NAME(registration)("BaseBuilding");
static const SaveTypeRegistration<LevelSaveableState, BaseBuildingState> STOREYLINE_UNIQUE_NAME(stateType)(
    "Storeyline.BaseBuildingState, Storeyline");

void DeclareBaseBuildingSignals(engine::di::SignalBus& bus) { bus.DeclareSignal<BaseBuildingUpdated>(); }

void BaseBuilding::OnEnable() {
    HideAll();
    // Switched off and on again (a level step locked and reopened) it keeps showing where it got to.
    if (started_ && state_ && state_->StageIndex < StageCount())
        if (auto* stage = stages[static_cast<size_t>(state_->StageIndex)].Get()) stage->SetActive(true);
}

void BaseBuilding::Start() {
    if (!state_) state_ = BaseBuildingState{};
    started_ = true;
    // Without stages the upper bound of the clamp would be -1, below the lower one, which
    // std::clamp does not allow.
    if (StageCount() > 0) {
        // A save from a building with more stages shows this one's last.
        currentStageIndex_ = std::clamp(state_->StageIndex, 0, StageCount() - 1);
        ShowStage(currentStageIndex_);
        ++currentStageIndex_;
    }
    OnStart.Invoke();
}

void BaseBuilding::UpdateStage() {
    if (currentStageIndex_ >= StageCount()) return;
    ShowStage(currentStageIndex_);
    ++currentStageIndex_;
}

void BaseBuilding::HideAll() {
    for (auto& stage : stages)
        if (auto* go = stage.Get()) go->SetActive(false);
}

// Needs an index within the list and state_ already filled, which Start sees to. An empty stage
// reference still counts as a step: nothing is visible, but the index is saved and the signal goes
// out with a null stage.
void BaseBuilding::ShowStage(int index) {
    HideAll();
    auto* stage = stages[static_cast<size_t>(index)].Get();
    if (stage) stage->SetActive(true);
    state_->StageIndex = index;
    if (index == StageCount() - 1) {
        OnComplete.Invoke();
        makeConfetti_.Invoke();
        OnFinish.Invoke();
    }
    if (signalBus_ && signalBus_->IsDeclared<BaseBuildingUpdated>()) signalBus_->Fire(BaseBuildingUpdated{stage});
    ScheduleSave();
}

BaseBuildingState BaseBuilding::Serialize() {
    if (!state_) state_ = BaseBuildingState{};
    return *state_;
}

}  // namespace game
