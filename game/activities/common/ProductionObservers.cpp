/*
 * Turns the events of product stacks and production stations into task events and bus signals.
 * Most observers subscribe in Awake, and their handlers raise FinishTask, ExecuteTask or both,
 * with a Report function telling the bus. Where one event both ends and restarts a step,
 * FinishTask comes before ExecuteTask, so the old step is closed before the next begins. The
 * handlers capture this, so their connections must be dropped before the observer goes away.
 */
#include "game/activities/common/ProductionObservers.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/di/SignalBus.h"
#include "game/activities/ActivitySignals.h"
#include "game/residents/activity/ActivityCoreSignals.h"
#include "game/residents/activity/ProductStack.h"
#include "game/residents/activity/ProductionStation.h"

namespace game {

static const engine::ComponentRegistration<CoffeeStationObservable> STOREYLINE_UNIQUE_NAME(coffeeStation)("CoffeeStationObservable");
static const engine::ComponentRegistration<FreezePizzaObservable> STOREYLINE_UNIQUE_NAME(freezePizza)("FreezePizzaObservable");
static const engine::ComponentRegistration<FishingStationObservable> STOREYLINE_UNIQUE_NAME(fishingStation)("FishingStationObservable");
static const engine::ComponentRegistration<TakeFromStackObservable> STOREYLINE_UNIQUE_NAME(takeFromStack)("TakeFromStackObservable");
static const engine::ComponentRegistration<CoffeeTableObservable> STOREYLINE_UNIQUE_NAME(coffeeTable)("CoffeeTableObservable");
static const engine::ComponentRegistration<PostomatObservable> STOREYLINE_UNIQUE_NAME(postomat)("PostomatObservable");
static const engine::ComponentRegistration<PizzaStackObservable> STOREYLINE_UNIQUE_NAME(pizzaStack)("PizzaStackObservable");
static const engine::ComponentRegistration<CompletePizzaStackObservable> STOREYLINE_UNIQUE_NAME(completePizza)("CompletePizzaStackObservable");
static const engine::ComponentRegistration<NewspaperStackObsrevable> STOREYLINE_UNIQUE_NAME(newspaper)("NewspaperStackObsrevable");
static const engine::ComponentRegistration<GardenBoxStackObservable> STOREYLINE_UNIQUE_NAME(gardenBox)("GardenBoxStackObservable");
static const engine::ComponentRegistration<ActiveZoneDeactivator> STOREYLINE_UNIQUE_NAME(activeZone)("ActiveZoneDeactivator");

void ReportPrepared(engine::di::SignalBus* bus, ProductionStation* station) {
    // A null bus or an undeclared signal makes this a no-op, so the task events around the call
    // work without analytics.
    if (bus && bus->IsDeclared<ProductionStationFinishedPrepare>()) bus->Fire(ProductionStationFinishedPrepare{station});
}
void ReportAdded(engine::di::SignalBus* bus, ProductStack* stack) {
    if (bus && bus->IsDeclared<AddToProductStack>()) bus->Fire(AddToProductStack{stack});
}
void ReportDecreased(engine::di::SignalBus* bus, ProductStack* stack) {
    if (bus && bus->IsDeclared<DecreaseFromProductStack>()) bus->Fire(DecreaseFromProductStack{stack});
}

void StationObservable::Awake() {
    auto* station = Watched();
    // With no station set, nothing is subscribed and the step never begins.
    if (!station) return;
    connections_ += station->OnStart.Subscribe([this] { ExecuteTask.Invoke(); });
    connections_ += station->FinishPrepare.Subscribe([this] { Finished(); });
}

void StationObservable::Finished() {
    // For a start followed by two finished preparations the tasks see Execute, Finish, Execute,
    // Finish, Execute.
    ReportPrepared(SignalBus, Watched());
    FinishTask.Invoke();
    ExecuteTask.Invoke();
}

void FishingStationObservable::StartObserve() {
    ExecuteTask.Invoke();
    auto* pad = productStack.Get();
    // Products already on the pad count as a catch, so the step ends here without waiting for the
    // station.
    if (pad && pad->CurrentCount() > 0) {
        Finished();
        return;
    }
    // Drops the subscription of an earlier StartObserve, so one finished preparation is not
    // handled twice. The new one stays connected after it fires, and each later preparation runs
    // Finished again.
    connection_.Disconnect();
    if (auto* station = productionStation.Get()) connection_ = station->FinishPrepare.Subscribe([this] { Finished(); });
}

void FishingStationObservable::Finished() {
    ReportPrepared(SignalBus, productionStation.Get());
    FinishTask.Invoke();
    ExecuteTask.Invoke();
}

void TakeFromStackObservable::Awake() {
    if (auto* pad = productStack.Get())
        connection_ = pad->OnDecrease.Subscribe([this] {
            // Only a decrease is watched. The first ExecuteTask has to come from a call to
            // Execute, and no signal goes to the bus.
            FinishTask.Invoke();
            ExecuteTask.Invoke();
        });
}

void FirstUseStackObservable::Awake() {
    if (auto* pad = Watched())
        connection_ = pad->OnAdd.Subscribe([this] {
            ReportAdded(SignalBus, Watched());
            FinishTask.Invoke();
            // Adding is reported and finishes the task every time; only FirstUse is limited. Three
            // products give three reports, three FinishTask and one FirstUse.
            if (used) return;
            // Set before the event, so a handler that adds another product does not raise FirstUse
            // again.
            used = true;
            FirstUse.Invoke();
        });
}

void PizzaStackObservable::Awake() {
    if (auto* pad = stack.Get())
        connection_ = pad->OnAdd.Subscribe([this] {
            // Each added product runs the whole sequence, with OnComplete last, after the next
            // step has begun.
            ReportAdded(SignalBus, stack.Get());
            FinishTask.Invoke();
            ExecuteTask.Invoke();
            OnComplete.Invoke();
        });
}

void CompletePizzaStackObservable::Awake() {
    auto* pad = stack.Get();
    if (!pad) return;
    connections_ += pad->OnAdd.Subscribe([this] {
        // Only the first product begins the step here; later beginnings come from the decrease
        // handler. Add, add, decrease gives Execute, then Finish, Execute.
        if (used) return;
        used = true;
        ExecuteTask.Invoke();
    });
    connections_ += pad->OnDecrease.Subscribe([this] {
        ReportDecreased(SignalBus, stack.Get());
        FinishTask.Invoke();
        ExecuteTask.Invoke();
    });
}

void NewspaperStackObsrevable::Awake() {
    auto* pad = productStack.Get();
    if (!pad) return;
    connections_ += pad->OnAdd.Subscribe([this] { ExecuteTask.Invoke(); });
    connections_ += pad->OnDecrease.Subscribe([this] {
        FinishTask.Invoke();
        ExecuteTask.Invoke();
        // The signal goes out last here, so bus handlers run after the task has ended and begun
        // again.
        ReportDecreased(SignalBus, productStack.Get());
    });
}

void GardenBoxStackObservable::Awake() {
    for (auto& s : productStack) {
        auto* pad = s.Get();
        if (!pad) continue;
        connections_ += pad->OnAdd.Subscribe([this] {
            // The flag is shared by all the pads, so the first box on any one of them begins the
            // step and boxes on the others do not.
            if (used) return;
            used = true;
            ExecuteTask.Invoke();
        });
        connections_ += pad->OnDecrease.Subscribe([this] { Decreased(); });
    }
}

void GardenBoxStackObservable::Decreased() {
    // The signal names the box pad in play, not necessarily the one that gave the box.
    for (auto& s : productStack) {
        auto* pad = s.Get();
        // The first active pad in list order is named. With pads A (inactive), B and C (both
        // active), a box taken from C is reported as B; with none active, no signal is fired.
        if (pad && pad->gameObject().activeInHierarchy()) {
            ReportDecreased(SignalBus, pad);
            break;
        }
    }
    // Every decrease gets as far as the signal above, but only the first one ends the step.
    if (finishUsed) return;
    FinishTask.Invoke();
    ExecuteTask.Invoke();
    finishUsed = true;
}

void ActiveZoneDeactivator::OnEnable() {
    // The zone starts hidden on each enabling, and it takes a later OnAdd to show it.
    if (auto* zone = activeZone.Get()) zone->SetActive(false);
    connections_.Clear();
    auto* pad = productStack.Get();
    if (!pad) return;
    connections_ += pad->OnAdd.Subscribe([this] {
        if (auto* zone = activeZone.Get()) zone->SetActive(true);
    });
    connections_ += pad->OnDecrease.Subscribe([this] {
        auto* zone = activeZone.Get();
        // Going from 2 products to 1 keeps the zone, from 1 to 0 hides it. This relies on the
        // count being already lowered when OnDecrease is raised.
        if (zone && productStack && productStack->CurrentCount() <= 0) zone->SetActive(false);
    });
}

}  // namespace game
