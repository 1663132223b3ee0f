/*
 * Shows a garden or a bush sculpture at its saved stage by switching off the whole list of stage
 * objects and switching one on. Start restores the saved stage through the same setter that later
 * progress uses, so loading also raises the setter's events and schedules a save. The setters
 * record the new stage in state_, which Serialize hands out. GardenBuildingObserver listens to the
 * gardens' Updated event to start and end a tutorial step, while PlantsAnimation and
 * BushSculptureFall only play tweens and keep nothing.
 */
#include "game/activities/garden/GardenBuilding.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/activities/ActivitySignals.h"
#include "game/foundation/save/SaveTypes.h"

#include <algorithm>

namespace game {

static const engine::ComponentRegistration<GardenBuilding> STOREYLINE_UNIQUE_NAME(gardenRegistration)("GardenBuilding");
static const engine::ComponentRegistration<GardenBuildingObserver> STOREYLINE_UNIQUE_NAME(observerRegistration)("GardenBuildingObserver");
static const engine::ComponentRegistration<MiniGardenBuilding> STOREYLINE_UNIQUE_NAME(miniRegistration)("MiniGardenBuilding");
static const engine::ComponentRegistration<PlantsAnimation> STOREYLINE_UNIQUE_NAME(plantsRegistration)("PlantsAnimation");
static const engine::ComponentRegistration<BushSculptureBuilding> STOREYLINE_UNIQUE_NAME(sculptureRegistration)("BushSculptureBuilding");
static const engine::ComponentRegistration<BushSculptureFall> STOREYLINE_UNIQUE_NAME(fallRegistration)("BushSculptureFall");
static const SaveTypeRegistration<LevelSaveableState, GardenState> STOREYLINE_UNIQUE_NAME(gardenState)("Storeyline.GardenState, Storeyline");
static const SaveTypeRegistration<LevelSaveableState, BushSculptureState> STOREYLINE_UNIQUE_NAME(sculptureState)(
    "Storeyline.BushSculptureState, Storeyline");

void GardenBuilding::HideAll() {
    for (auto& s : stages)
        if (auto* o = s.Get()) o->SetActive(false);
}

void GardenBuilding::OnEnable() {
    // On the first enable started_ is still false, so nothing shows until Start has settled which
    // stage is valid.
    HideAll();
    // Shown again after its start: its stage comes back with it.
    if (started_ && state_ && state_->StageIndex >= 0 && state_->StageIndex < static_cast<int>(stages.size()))
        if (auto* o = stages[static_cast<size_t>(state_->StageIndex)].Get()) o->SetActive(true);
}

void GardenBuilding::Start() {
    started_ = true;
    if (!state_) state_ = GardenState{};
    const int last = static_cast<int>(stages.size()) - 1;
    if (state_->StageIndex < 0 || state_->StageIndex > last) {
        engine::Log::Error("GardenBuilding '{}': saved stage {} is not one of its {} stages; it takes the nearest", id,
                           state_->StageIndex, stages.size());
        // With five stages a saved 7 becomes 4 and a saved -2 becomes 0. The inner max keeps the
        // upper bound at 0 when the list is empty, since std::clamp needs a low bound no greater
        // than the high one.
        state_->StageIndex = std::clamp(state_->StageIndex, 0, std::max(last, 0));
    }
    // Set before SetStage because Updated listeners read CurrentStage during the call. A garden
    // saved at 2 shows 2 here and then counts on to 3, the stage UpdateStage will show next.
    currentStageIndex_ = state_->StageIndex;
    SetStage(currentStageIndex_);
    ++currentStageIndex_;
}

void GardenBuilding::UpdateStage() {
    // Past the last stage there is nothing more to show; the count stays where it is.
    if (currentStageIndex_ >= static_cast<int>(stages.size())) return;
    SetStage(currentStageIndex_);
    ++currentStageIndex_;
}

void GardenBuilding::SetStage(int index) {
    const int last = static_cast<int>(stages.size()) - 1;
    if (index < 0 || index > last) {
        engine::Log::Error("GardenBuilding '{}': stage {} is not one of its {} stages; ignored", id, index,
                           stages.size());
        return;
    }
    HideAll();
    engine::GameObject* shown = stages[static_cast<size_t>(index)].Get();
    if (shown) shown->SetActive(true);
    if (!state_) state_ = GardenState{};
    // Recorded before the events below, so a listener that asks StageIndex or AtLastStage already
    // gets the new stage.
    state_->StageIndex = index;
    // Start comes through here too, so a garden loaded at its last stage raises both events again.
    if (index == last) {
        OnComplete.Invoke();
        makeConfetti_.Invoke();
    }
    Updated.Invoke();
    // The bus may be absent or may not have this signal declared, and the stage change must still
    // go through. The signal carries null when the stage's slot is empty.
    if (signalBus_ && signalBus_->IsDeclared<GardenUpdated>()) signalBus_->Fire(GardenUpdated{shown});
    ScheduleSave();
}

void GardenBuildingObserver::Start() {
    for (auto& ref : gardens)
        if (auto* g = ref.Get()) {
            // The two subscriptions live in separate groups so that one can be dropped after
            // firing while the other keeps waiting for its own stage.
            execute_ += g->Updated.Subscribe([this] { CheckExecute(); });
            finish_ += g->Updated.Subscribe([this] { CheckFinish(); });
        }
}

void GardenBuildingObserver::OnDestroy() {
    execute_.Clear();
    finish_.Clear();
}

bool GardenBuildingObserver::AnyAt(int stage) const {
    for (auto& ref : gardens)
        if (ref && ref->CurrentStage() == stage) return true;
    return false;
}

void GardenBuildingObserver::CheckExecute() {
    if (!AnyAt(stageToExecute)) return;
    // Dropping the subscriptions of all gardens first makes the task start once, however many
    // gardens reach the stage later.
    execute_.Clear();
    ExecuteTask.Invoke();
}

void GardenBuildingObserver::CheckFinish() {
    if (!AnyAt(stageToFinish)) return;
    finish_.Clear();
    FinishTask.Invoke();
}

void PlantsAnimation::StartAnimation() {
    // A replay may come while the last one still runs, and two sequences would then drive the same
    // transforms.
    sequence_.Kill();
    auto* move = moveAnimation.Get();
    auto* bottom = bottomScaleAnimation.Get();
    // The starting pose is set at once, because the tops and the slide come late in the sequence
    // and would otherwise stand finished until their turn.
    if (move) move->PlaceToInitialPosition();
    for (auto& ref : topScaleAnimations)
        if (auto* top = ref.Get()) top->transform().SetLocalScale({0, 0, 0});
    if (bottom) bottom->transform().SetLocalScale({0, 0, 0});
    sequence_ = engine::Tweens::Sequence();
    if (bottom) sequence_.Append(bottom->ScaleFromZero());
    sequence_.AppendInterval(delayBetweenAnimations);
    bool first = true;
    for (auto& ref : topScaleAnimations)
        if (auto* top = ref.Get()) {
            // The first top present opens a new step after the pause and the others join it, so
            // three tops grow together rather than one after another. Empty references don't use
            // up the first place.
            if (first)
                sequence_.Append(top->ScaleFromZero());
            else
                sequence_.Join(top->ScaleFromZero());
            first = false;
        }
    sequence_.AppendInterval(delayBetweenAnimations);
    if (move) sequence_.Append(move->StartAnimationReverse());
    sequence_.SetTarget(engine::TweenTarget(*this));
}

void BushSculptureBuilding::HideAll() {
    for (auto& s : stage)
        if (auto* o = s.Get()) o->SetActive(false);
}

void BushSculptureBuilding::OnEnable() {
    HideAll();
    const int index = static_cast<int>(CurrentState());
    if (started_ && index < static_cast<int>(stage.size()))
        if (auto* view = stage[static_cast<size_t>(index)].Get()) view->SetActive(true);
}

void BushSculptureBuilding::Start() {
    started_ = true;
    if (!state_) state_ = BushSculptureState{};
    const int saved = static_cast<int>(state_->BushSculptureStateType);
    // A saved number can fall outside the enum. Unlike the garden, which takes the nearest stage,
    // a saved 3 here goes back to Digging.
    if (saved < 0 || saved >= static_cast<int>(kBushSculptureStateTypeNames.size())) {
        engine::Log::Error("BushSculptureBuilding '{}': saved stage {} is not a stage; it starts at the first", id,
                           saved);
        state_->BushSculptureStateType = BushSculptureStateType::Digging;
    }
    SetState(state_->BushSculptureStateType);
    // SetState raises only the confetti event; OnComplete comes from here, for a sculpture that is
    // already complete when it starts.
    if (CurrentState() == BushSculptureStateType::Complete) OnComplete.Invoke();
}

void BushSculptureBuilding::SetNumberOfStage(int number) {
    // Checked as a plain number before the cast, so 0 to 2 pass and 3 is refused.
    if (number < 0 || number >= static_cast<int>(kBushSculptureStateTypeNames.size())) {
        engine::Log::Error("BushSculptureBuilding '{}': stage {} is not a stage; ignored", id, number);
        return;
    }
    SetState(static_cast<BushSculptureStateType>(number));
}

void BushSculptureBuilding::SetState(BushSculptureStateType type) {
    const int index = static_cast<int>(type);
    if (index < 0 || index >= static_cast<int>(kBushSculptureStateTypeNames.size())) return;
    HideAll();
    // The list may hold fewer objects than there are stages. With two objects, Complete shows
    // nothing but is still celebrated and saved.
    if (index < static_cast<int>(stage.size()))
        if (auto* view = stage[static_cast<size_t>(index)].Get()) view->SetActive(true);
    if (type == BushSculptureStateType::Complete) makeConfetti_.Invoke();
    if (!state_) state_ = BushSculptureState{};
    state_->BushSculptureStateType = type;
    ScheduleSave();
}

void BushSculptureFall::OnEnable() {
    fall_.Kill();
    auto& t = transform();
    // The lift is relative but the landing height is fixed: a sculpture standing at 1.2 starts
    // from 9.2 and comes back down to 1.2.
    t.SetPosition(t.position() + engine::Vector3(0, kDropHeight, 0));
    // The callback keeps a plain pointer to this component, which is why OnDestroy kills the
    // tween.
    fall_ = engine::Tweens::MoveY(t, kLandingHeight, kFallDuration).OnComplete([this] {
        if (auto* jelly = jellyScaleAnimation.Get()) jelly->Scale();
        if (auto* vfx = bushExplosionVFX.Get()) vfx->Play();
    });
}

}  // namespace game
