/*
 * Subscribes to the spot's OnCollect in Awake and turns the first take into FinishTask, FirstUse,
 * ExecuteTask and a bus signal, in that order, while the saved flag keeps later takes silent.
 */
#include "game/rewards/droppers/CollectableDropperObservable.h"

#include "engine/core/GameObject.h"
#include "engine/di/SignalBus.h"
#include "game/rewards/droppers/CollectableDropper.h"
#include "game/foundation/save/SaveTypes.h"

namespace game {

static const engine::ComponentRegistration<CollectableDropperObservable> STOREYLINE_UNIQUE_NAME(registration)("CollectableDropperObservable");
static const SaveTypeRegistration<LevelSaveableState, CollectableDropperState> STOREYLINE_UNIQUE_NAME(stateType)(
    "Storeyline.CollectableDropperState, Storeyline");

void CollectableDropperObservable::Awake() {
    // The object's own dropper stands in when the field is empty.
    if (!collectableDropper) collectableDropper = gameObject().GetComponent<game::CollectableDropper>();
    if (game::CollectableDropper* dropper = collectableDropper.Get())
        collected_ = dropper->OnCollect.Subscribe([this] { OnCollect(); });
}

void CollectableDropperObservable::OnCollect() {
    if (used) return;
    FinishTask.Invoke();
    FirstUse.Invoke();
    ExecuteTask.Invoke();
    if (signalBus_) signalBus_->Fire(CollectedFromCollectableDropper{collectableDropper.Get()});
    // Set after the listeners have run, so one that reads Used() during the first take still gets
    // false.
    used = true;
}

CollectableDropperState CollectableDropperObservable::Serialize() {
    CollectableDropperState state;
    state.Used = used;
    return state;
}

}  // namespace game
