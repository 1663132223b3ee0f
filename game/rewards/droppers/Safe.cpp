/*
 * Runs a chest from first touch to removal. Start listens to the trigger; the first unlocker marks
 * the safe used and starts the hop, then the stack throws its collectables, and Hide shrinks and
 * destroys the object. Each step starts from the completion of the one before, and a missing
 * animation or stack is skipped so that the chain still reaches its end.
 */
#include "game/rewards/droppers/Safe.h"

#include "engine/core/GameObject.h"
#include "game/rewards/droppers/SafeAnimation.h"
#include "game/rewards/droppers/SafeUnlocker.h"
#include "game/economy/piles/CollectableStack.h"
#include "game/foundation/save/SaveTypes.h"

namespace game {

static const engine::ComponentRegistration<Safe> STOREYLINE_UNIQUE_NAME(registration)("Safe");
static const engine::ComponentRegistration<SafeUnlocker> STOREYLINE_UNIQUE_NAME(unlocker)("SafeUnlocker");
static const engine::ComponentRegistration<SafeUnlockerCollisionTrigger> STOREYLINE_UNIQUE_NAME(trigger)("SafeUnlockerCollisionTrigger");
static const engine::ComponentRegistration<SafeAnimation> STOREYLINE_UNIQUE_NAME(animation)("SafeAnimation");
static const SaveTypeRegistration<LevelSaveableState, SafeState> STOREYLINE_UNIQUE_NAME(stateType)("Storeyline.SafeState, Storeyline");

void Safe::Awake() {
    if (!collisionTrigger) collisionTrigger = gameObject().GetComponent<SafeUnlockerCollisionTrigger>();
    if (!safeAnimation) safeAnimation = gameObject().GetComponentInChildren<SafeAnimation>(true);
}

void Safe::Start() {
    // Deserialize may have filled the record already; only an empty one gets defaults, so a loaded
    // SafeUsed survives.
    if (!state) state.emplace();
    if (SafeUnlockerCollisionTrigger* t = collisionTrigger.Get())
        entered_ = t->OnEnter.Subscribe([this](SafeUnlocker& u) { OnUnlockerEnter(u); });
}

void Safe::Deserialize(const SafeState& record) {
    state = record;
    if (state->SafeUsed) gameObject().SetActive(false);
}

SafeState Safe::Serialize() {
    if (!state) state.emplace();
    return *state;
}

void Safe::OnUnlockerEnter(SafeUnlocker&) {
    if (unlocked) return;
    unlocked = true;
    Open();
    if (!state) state.emplace();
    // Recorded while the opening animation still plays, so a save taken in the middle of it
    // already counts the safe as used.
    state->SafeUsed = true;
    ScheduleSave();
}

void Safe::Open() {
    OnOpen.Invoke();
    // The callbacks can run later, when the safe may be gone, so they hold a Ref and test it
    // instead of keeping this.
    engine::Ref<Safe> self(this);
    auto throwOut = [self] {
        Safe* safe = self.Get();
        if (!safe) return;
        CollectableStack* stack = safe->collectableStack.Get();
        if (!stack) {
            safe->Hide();
            return;
        }
        stack->SpawnAndAnimateCollectables([self] {
            if (Safe* s = self.Get()) s->Hide();
        });
    };
    if (SafeAnimation* a = safeAnimation.Get()) a->JumpAndRotate().OnComplete(throwOut);
    else throwOut();
}

void Safe::Hide() {
    engine::Ref<engine::GameObject> object(&gameObject());
    auto destroy = [object] {
        if (object) engine::Destroy(object.Get());
    };
    if (SafeAnimation* a = safeAnimation.Get()) a->ScaleDown().OnComplete(destroy);
    else destroy();
}

}  // namespace game
