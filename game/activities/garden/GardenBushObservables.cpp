/*
 * Turns events of garden objects into signals and one-off task steps. On Awake an observable
 * subscribes to the objects in its list; when one of them reports, the handler searches the list
 * for a qualifying object, offers it to the signal bus and then, the first time only, invokes its
 * task events. The used_ flag separates the repeated part from the one-off part, and
 * GardenBushObservable carries that flag through save and load.
 */
#include "game/activities/garden/GardenBushObservables.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/activities/ActivitySignals.h"
#include "game/foundation/save/SaveTypes.h"

namespace game {

static const engine::ComponentRegistration<GardenBushStackObservable> STOREYLINE_UNIQUE_NAME(stackRegistration)("GardenBushStackObservable");
static const engine::ComponentRegistration<GardenBushObservable> STOREYLINE_UNIQUE_NAME(bushRegistration)("GardenBushObservable");
static const engine::ComponentRegistration<GardenBushParentObservable> STOREYLINE_UNIQUE_NAME(parentRegistration)(
    "GardenBushParentObservable");
static const SaveTypeRegistration<LevelSaveableState, GardenBushObservableState> STOREYLINE_UNIQUE_NAME(stateRegistration)(
    "Storeyline.GardenBushObservableState, Storeyline");

namespace {
// The signals name the first watched object that qualifies, not necessarily the one that called.
template <class T, class Pred>
T* FirstOf(const std::vector<engine::Ref<T>>& list, Pred pred) {
    // An empty reference is skipped before pred runs, so predicates can take a plain reference
    // without a null check.
    for (auto& ref : list)
        if (auto* item = ref.Get(); item && pred(*item)) return item;
    return nullptr;
}

template <class Signal, class... Args>
void FireIfDeclared(engine::di::SignalBus* bus, Args&&... args) {
    // A missing bus or an undeclared signal type skips only the signal; the caller still goes on
    // to its task events.
    if (bus && bus->IsDeclared<Signal>()) bus->Fire(Signal{std::forward<Args>(args)...});
}
}  // namespace

void GardenBushStackObservable::Awake() {
    for (auto& ref : gardenBushStack)
        if (auto* spot = ref.Get()) connections_ += spot->OnConvertBoxToBush.Subscribe([this] { Converted(); });
}

void GardenBushStackObservable::Converted() {
    auto* spot = FirstOf(gardenBushStack, [](const GardenBushStack& s) { return s.Activated(); });
    if (!spot) return;
    FireIfDeclared<GardenBoxConvertedToBush>(signalBus_, spot);
    if (used_) return;
    // Set before the events run, so a handler that leads back here cannot finish the task a second
    // time.
    used_ = true;
    FinishTask.Invoke();
    ExecuteTask.Invoke();
}

void GardenBushObservable::Awake() {
    for (auto& ref : gardenBushes)
        if (auto* bush = ref.Get()) connections_ += bush->OnBushNew.Subscribe([this](GardenBush&) { Renewed(); });
}

GardenBushObservableState GardenBushObservable::Serialize() {
    GardenBushObservableState state;
    state.Used = used_;
    return state;
}

void GardenBushObservable::Renewed() {
    auto* bush = FirstOf(gardenBushes, [](const GardenBush& b) { return b.gameObject().activeInHierarchy(); });
    // With no active bush in the list the report is dropped whole: no signal goes out and used_
    // stays as it was, so a later report can still finish the task.
    if (!bush) return;
    FireIfDeclared<GardenBushNew>(signalBus_, bush);
    if (used_) return;
    used_ = true;
    FinishTask.Invoke();
    OnBushNew.Invoke();
}

void GardenBushParentObservable::Awake() {
    for (auto& ref : gardenBushParent)
        if (auto* group = ref.Get()) connections_ += group->OnComplete.Subscribe([this] { Completed(); });
}

void GardenBushParentObservable::Completed() {
    auto* group = FirstOf(gardenBushParent, [](const GardenBushParent& g) { return g.gameObject().activeInHierarchy(); });
    if (!group) return;
    FireIfDeclared<GardenBushParentCompleted>(signalBus_, group);
    if (used_) return;
    used_ = true;
    FinishTask.Invoke();
    ExecuteTask.Invoke();
    OnComplete.Invoke();
}

}  // namespace game
