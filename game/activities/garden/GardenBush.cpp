/*
 * Moves a bush between waiting, overgrown and trimmed, with SetBushState as the one place that
 * swaps the visuals, raises the state events and stores the result for saving. Cutting adds up in
 * TakeCutProgress until the bush turns New, and Expire later turns it Old. GardenBushDropSource
 * turns each OnCut it hears into a drop signal.
 */
#include "game/activities/garden/GardenBush.h"

#include "engine/core/Time.h"
#include "game/foundation/save/SaveTypes.h"

namespace game {

static const engine::ComponentRegistration<GardenBush> STOREYLINE_UNIQUE_NAME(registration)("GardenBush");
static const engine::ComponentRegistration<GardenBushDropSource> STOREYLINE_UNIQUE_NAME(dropRegistration)("GardenBushDropSource");
static const SaveTypeRegistration<LevelSaveableState, GardenBushState> STOREYLINE_UNIQUE_NAME(stateRegistration)(
    "Storeyline.GardenBushState, Storeyline");

namespace {
// A saved number cast to the enum may match none of its values.
bool Known(GardenBushStateEnum s) {
    const int i = static_cast<int>(s);
    return i >= 0 && i < static_cast<int>(kGardenBushStateNames.size());
}
}  // namespace

void GardenBush::Deserialize(const GardenBushState& state) {
    state_ = state;
    if (!Known(state_->StateIndex)) state_->StateIndex = GardenBushStateEnum::Stack;
}

GardenBushStateEnum GardenBush::KnownState() const {
    // Deserialize fills only state_, so until Start runs currentState is still the default and the
    // saved value is the better answer.
    if (started_ || !state_) return currentState;
    return state_->StateIndex;
}

void GardenBush::Start() {
    started_ = true;
    if (!state_) state_ = GardenBushState{};
    // A bush saved as New gets its full expiration time again, since the time already passed is
    // not part of the state.
    SetBushState(state_->StateIndex);
}

void GardenBush::SetBushState(GardenBushStateEnum state) {
    if (!Known(state)) return;
    currentState = state;
    if (auto* s = stackBush.Get()) s->SetActive(false);
    if (auto* o = oldBush.Get()) o->SetActive(false);
    if (auto* n = newBush.Get()) n->SetActive(false);
    auto setCollider = [this](bool on) {
        if (auto* c = collider.Get()) c->SetEnabled(on);
    };
    // Without this an earlier countdown would carry on: a bush made New again 20 seconds into 25
    // would grow old after 5 more.
    expiry_.Stop();
    switch (state) {
        case GardenBushStateEnum::New:
            if (auto* n = newBush.Get()) n->SetActive(true);
            setCollider(true);
            if (auto* jelly = jellyScaleAnimationNewBush.Get()) jelly->Scale();
            OnBushNew.Invoke(*this);
            OnComplete.Invoke();
            if (gameObject().activeInHierarchy()) expiry_ = StartCoroutine(Expire());
            break;
        case GardenBushStateEnum::Old:
            if (auto* o = oldBush.Get()) o->SetActive(true);
            setCollider(true);
            OnBushOld.Invoke(*this);
            break;
        case GardenBushStateEnum::Stack:
            if (auto* s = stackBush.Get()) {
                s->SetActive(true);
                setCollider(false);
            } else {
                // Nothing to show while waiting for a box: it is overgrown at once, and still waits.
                setCollider(false);
                SetBushState(GardenBushStateEnum::Old);
            }
            OnEmptyStack.Invoke();
            break;
    }
    if (!state_) state_ = GardenBushState{};
    // Taken from currentState, not the argument: a Stack request without a stack object has become
    // Old through the nested call, and that is what must be saved.
    state_->StateIndex = currentState;
    ScheduleSave();
}

engine::Routine GardenBush::Expire() {
    co_await engine::WaitForSeconds{expirationTime};
    SetBushState(GardenBushStateEnum::Old);
    if (auto* jelly = jellyScaleAnimation.Get()) jelly->Scale();
}

bool GardenBush::TakeCutProgress(float amount) {
    VFXCooldown_ += engine::Time::fixedDeltaTime();
    // The cooldown advances by one fixed step per call, so it counts only time spent cutting.
    if (currentState == GardenBushStateEnum::Old && VFXCooldown_ > VFXCooldownLimit) {
        VFXCooldown_ = 0;
        if (auto* vfx = bushExplosionVFX.Get()) vfx->Play();
        if (auto* jelly = jellyScaleAnimation.Get()) jelly->Scale();
    }
    cutProgress_ += amount;
    // The limit must be passed, not just met: with a limit of 1 and steps of 0.25 the fifth call
    // finishes the cut, and the surplus 0.25 is dropped.
    if (cutProgress_ <= cutProgressLimit) return false;
    cutProgress_ = 0;
    // Raised before the change, so listeners still find the bush in the state it was cut in.
    OnCut.Invoke();
    SetBushState(GardenBushStateEnum::New);
    return true;
}

void GardenBushDropSource::OnEnable() {
    // A second live subscription would fire two drop signals for one cut.
    cut_.Disconnect();
    if (auto* bush = gardenBush.Get())
        cut_ = bush->OnCut.Subscribe([this] {
            if (signalBus_ && signalBus_->IsDeclared<DropSourceInvoked>()) signalBus_->Fire(DropSourceInvoked{this});
        });
}

}  // namespace game
