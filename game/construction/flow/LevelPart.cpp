/*
 * Keeps a level part hidden until it is unlocked, then slides it into place and remembers that.
 * Unlock plays the slide, while Initialize sets the saved look at once, from Start or when a
 * record is applied. The initialized_ flag decides which of the two sets the look.
 */
#include "game/construction/flow/LevelPart.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/save/SaveTypes.h"

namespace game {

static const engine::ComponentRegistration<LevelPart> STOREYLINE_UNIQUE_NAME(registration)("LevelPart");
static const SaveTypeRegistration<LevelSaveableState, LevelPartState> STOREYLINE_UNIQUE_NAME(stateType)("Storeyline.LevelPartState, Storeyline");

namespace {

void SetAll(const std::vector<engine::Ref<engine::GameObject>>& objects, bool active) {
    for (const auto& o : objects)
        if (auto* go = o.Get()) go->SetActive(active);
}

}  // namespace

void LevelPart::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    // A part with no state yet counts as locked.
    if (!unlocked()) {
        gameObject().SetActive(false);
        return;
    }
    gameObject().SetActive(true);
    SetAll(disableIfUnlocked, false);
    SetAll(enableIfUnlocked, true);
    SetAll(disableDuringAnimation, true);
    SetAll(blockWalls, false);
}

void LevelPart::Unlock() {
    // Keeps a Start that comes after this from running Initialize, which would drop the walls and
    // bring back the hidden objects in mid-slide.
    initialized_ = true;
    if (!state_) state_ = std::make_unique<LevelPartState>();
    state_->Unlocked = true;
    if (signalBus_ && signalBus_->IsDeclared<LevelPartUnlocked>()) signalBus_->Fire(LevelPartUnlocked{this});
    ScheduleSave();
    SetAll(disableDuringAnimation, false);
    SetAll(disableIfUnlocked, false);
    SetAll(enableIfUnlocked, true);

    auto& t = transform();
    // The resting place is read before the part is shifted. With an offset of (0, -5, 0) the part
    // starts five local units below its place and moves back up to it.
    initialPosition_ = t.position();
    t.SetLocalPosition(t.localPosition() + offset);
    gameObject().SetActive(true);
    slide_.Kill();
    // The walls stay until the part has arrived; only then do they go and the objects hidden for
    // the slide return.
    slide_ = engine::Tweens::Move(t, initialPosition_, movementDuration).SetEase(movementEase).OnComplete([this] {
        SetAll(blockWalls, false);
        SetAll(disableDuringAnimation, true);
        afterAnimation.Invoke();
    });
}

void LevelPart::DisableBlockWalls() { SetAll(blockWalls, false); }

LevelPartState LevelPart::Serialize() { return state_ ? *state_ : LevelPartState{}; }

void LevelPart::Deserialize(const LevelPartState& state) {
    state_ = std::make_unique<LevelPartState>(state);
    // A record applied after the part has started still sets its look.
    initialized_ = false;
    Initialize();
}

}  // namespace game
