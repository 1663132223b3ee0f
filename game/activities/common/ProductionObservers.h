/*
 * Declares components that watch product stacks and production stations and pass what happens
 * there to the task system and the signal bus. StationObservable and FirstUseStackObservable hold
 * the shared handling and ask Watched() for their subject; the other observers keep their own
 * reference and handlers. Subscribing happens in Awake, except that FishingStationObservable waits
 * for StartObserve and ActiveZoneDeactivator listens only while enabled. The observed references
 * may be left unset, in which case there is nothing to listen to.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/EditorEvent.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/foundation/tasks/ITaskExecutorObservable.h"
#include "game/foundation/tasks/ITaskFinisherObservable.h"

#include <vector>

namespace engine::di {
class SignalBus;
}

namespace game {

class ProductionStation;
class ProductStack;

// Watchers of a business's stacks and stations that start and end its tutorial steps and tell the
// analytics what happened. Each listens from its creation until it is destroyed.

// Fires the signal of a finished preparation, if anyone declared it.
void ReportPrepared(engine::di::SignalBus* bus, ProductionStation* station);
// Works under the same guard as ReportPrepared: no bus or no declaration means no signal.
void ReportAdded(engine::di::SignalBus* bus, ProductStack* stack);
void ReportDecreased(engine::di::SignalBus* bus, ProductStack* stack);

// A station's step: begins when it starts, ends and begins again on every finished preparation.
class StationObservable : public engine::Component, public ITaskExecutorObservable, public ITaskFinisherObservable {
public:
    // Injected through the subclass's Reflect. It may stay null, since the Report functions check
    // it.
    engine::di::SignalBus* SignalBus = nullptr;

    void Awake() override;
    void OnDestroy() override { connections_.Clear(); }

protected:
    // Asked in Awake for the subscriptions and again for each report, so it should keep naming the
    // same station. Null is allowed.
    virtual ProductionStation* Watched() const = 0;

private:
    void Finished();
    // Holds both subscriptions. Their handlers capture this, so OnDestroy has to clear them.
    engine::Connections connections_;
};

// Differs from FreezePizzaObservable only in the name its station field is reflected under; the
// behaviour is all in the base.
class CoffeeStationObservable : public StationObservable {
public:
    engine::Ref<ProductionStation> productionStation;

    template <class R>
    static void Reflect(R& r) {
        r.Field("productionStation", &CoffeeStationObservable::productionStation).Inject(&CoffeeStationObservable::SignalBus);
    }

protected:
    ProductionStation* Watched() const override { return productionStation.Get(); }
};

class FreezePizzaObservable : public StationObservable {
public:
    // Reflected as "station", not "productionStation" as in the coffee observer, so the two field
    // names are not interchangeable.
    engine::Ref<ProductionStation> station;

    template <class R>
    static void Reflect(R& r) {
        r.Field("station", &FreezePizzaObservable::station).Inject(&FreezePizzaObservable::SignalBus);
    }

protected:
    ProductionStation* Watched() const override { return station.Get(); }
};

// The fishing step: begins when content calls StartObserve and ends on the first catch, at once when the
// fish pad already holds some.
class FishingStationObservable : public engine::Component, public ITaskExecutorObservable, public ITaskFinisherObservable {
public:
    engine::di::SignalBus* SignalBus = nullptr;
    engine::Ref<ProductionStation> productionStation;
    // Read only for its count when observing starts; its add and decrease events are not listened
    // to.
    engine::Ref<ProductStack> productStack;

    void StartObserve();
    // Begins the step without looking at the pad or subscribing to the station, unlike
    // StartObserve.
    void Execute() { ExecuteTask.Invoke(); }
    void OnDestroy() override { connection_.Disconnect(); }

    template <class R>
    static void Reflect(R& r) {
        r.Field("productionStation", &FishingStationObservable::productionStation)
            .Field("productStack", &FishingStationObservable::productStack)
            .Inject(&FishingStationObservable::SignalBus)
            .Method("StartObserve", &FishingStationObservable::StartObserve)
            .Method("Execute", &FishingStationObservable::Execute);
    }

private:
    void Finished();
    // Made in StartObserve and not in Awake, and replaced when a later call subscribes again.
    engine::Connection connection_;
};

// A step that ends when something is taken from the stack and begins again at once. Its first
// beginning comes through Execute, which is reflected so that it can be called by name.
class TakeFromStackObservable : public engine::Component, public ITaskExecutorObservable, public ITaskFinisherObservable {
public:
    engine::Ref<ProductStack> productStack;

    void Execute() { ExecuteTask.Invoke(); }
    void Awake() override;
    void OnDestroy() override { connection_.Disconnect(); }

    template <class R>
    static void Reflect(R& r) {
        r.Field("productStack", &TakeFromStackObservable::productStack).Method("Execute", &TakeFromStackObservable::Execute);
    }

private:
    engine::Connection connection_;
};

// A stack whose first product is a milestone: the coffee table and the parcel locker.
class FirstUseStackObservable : public engine::Component, public ITaskFinisherObservable {
public:
    engine::di::SignalBus* SignalBus = nullptr;
    // Raised once per component, after FinishTask for the same product.
    engine::EditorEvent FirstUse;
    // Turns true on the first product and is never reset here. Reflect does not list it, so each
    // new component starts with false.
    bool used = false;

    void Awake() override;
    void OnDestroy() override { connection_.Disconnect(); }

protected:
    // Read in Awake to subscribe and again for each report; null leaves the observer idle.
    virtual ProductStack* Watched() const = 0;

private:
    engine::Connection connection_;
};

class CoffeeTableObservable : public FirstUseStackObservable {
public:
    engine::Ref<ProductStack> coffeeTableStack;

    template <class R>
    static void Reflect(R& r) {
        r.Field("FirstUse", &CoffeeTableObservable::FirstUse)
            .Field("coffeeTableStack", &CoffeeTableObservable::coffeeTableStack)
            .Inject(&CoffeeTableObservable::SignalBus);
    }

protected:
    ProductStack* Watched() const override { return coffeeTableStack.Get(); }
};

// Shares all its handling with CoffeeTableObservable through the base; only the stack field and
// its reflected name are its own.
class PostomatObservable : public FirstUseStackObservable {
public:
    engine::Ref<ProductStack> postomatStack;

    template <class R>
    static void Reflect(R& r) {
        r.Field("FirstUse", &PostomatObservable::FirstUse)
            .Field("postomatStack", &PostomatObservable::postomatStack)
            .Inject(&PostomatObservable::SignalBus);
    }

protected:
    ProductStack* Watched() const override { return postomatStack.Get(); }
};

// Every product added to the stack ends the step, begins the next and raises OnComplete. Taking
// products away has no effect here.
class PizzaStackObservable : public engine::Component, public ITaskExecutorObservable, public ITaskFinisherObservable {
public:
    engine::di::SignalBus* SignalBus = nullptr;
    engine::EditorEvent OnComplete;
    engine::Ref<ProductStack> stack;

    void Awake() override;
    void OnDestroy() override { connection_.Disconnect(); }

    template <class R>
    static void Reflect(R& r) {
        r.Field("OnComplete", &PizzaStackObservable::OnComplete)
            .Field("stack", &PizzaStackObservable::stack)
            .Inject(&PizzaStackObservable::SignalBus);
    }

private:
    engine::Connection connection_;
};

// The step begins with the first product ever added, then ends and begins again each time one is
// taken. Only the taking is reported to the bus.
class CompletePizzaStackObservable : public engine::Component, public ITaskExecutorObservable, public ITaskFinisherObservable {
public:
    engine::di::SignalBus* SignalBus = nullptr;
    engine::Ref<ProductStack> stack;
    // Guards the beginning on add only; the decrease handler ignores it.
    bool used = false;

    void Awake() override;
    void OnDestroy() override { connections_.Clear(); }

    template <class R>
    static void Reflect(R& r) {
        r.Field("stack", &CompletePizzaStackObservable::stack).Inject(&CompletePizzaStackObservable::SignalBus);
    }

private:
    engine::Connections connections_;
};

// Begins the step on every added product, with no first-use flag, so three additions raise
// ExecuteTask three times. Each decrease ends the step, begins it again and is then reported.
class NewspaperStackObsrevable : public engine::Component, public ITaskExecutorObservable, public ITaskFinisherObservable {
public:
    engine::di::SignalBus* SignalBus = nullptr;
    engine::Ref<ProductStack> productStack;

    void Awake() override;
    void OnDestroy() override { connections_.Clear(); }

    template <class R>
    static void Reflect(R& r) {
        r.Field("productStack", &NewspaperStackObsrevable::productStack).Inject(&NewspaperStackObsrevable::SignalBus);
    }

private:
    engine::Connections connections_;
};

// Treats several pads as one stack: the step begins with the first box on any pad and ends with
// the first box taken from any pad. After that, decreases only send the signal.
class GardenBoxStackObservable : public engine::Component, public ITaskExecutorObservable, public ITaskFinisherObservable {
public:
    engine::di::SignalBus* SignalBus = nullptr;
    // Order matters, because the first active pad in the list is the one named in the signal.
    // Unset entries are skipped.
    std::vector<engine::Ref<ProductStack>> productStack;
    // One flag for the beginning and one for the end, both covering all the pads together, so each
    // half of the step happens once per component.
    bool used = false;
    bool finishUsed = false;

    void Awake() override;
    void OnDestroy() override { connections_.Clear(); }

    template <class R>
    static void Reflect(R& r) {
        r.Field("productStack", &GardenBoxStackObservable::productStack).Inject(&GardenBoxStackObservable::SignalBus);
    }

private:
    void Decreased();
    engine::Connections connections_;
};

// Shows a stack's highlighted zone from its first product until it is empty again.
class ActiveZoneDeactivator : public engine::Component {
public:
    engine::Ref<ProductStack> productStack;
    // Switched by this component but separate from it: if the zone were this component's own
    // object, hiding it would also disable the watcher.
    engine::Ref<engine::GameObject> activeZone;

    void OnEnable() override;
    // Paired with OnEnable, which subscribes afresh, so the zone is not switched while this
    // component is disabled.
    void OnDisable() override { connections_.Clear(); }

    template <class R>
    static void Reflect(R& r) {
        r.Field("productStack", &ActiveZoneDeactivator::productStack).Field("activeZone", &ActiveZoneDeactivator::activeZone);
    }

private:
    engine::Connections connections_;
};

}  // namespace game
