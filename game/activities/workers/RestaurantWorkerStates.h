#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/activities/workers/WorkerWalking.h"
#include "game/activities/workers/WorkerState.h"

#include <typeinfo>

namespace game {

class ProductionStation;
class ProductStack;
class UnitStackHolder;

// The restaurant worker runs the pizza kitchen: frozen pizzas from the freezer into the stove, cooked
// ones from the stove's pad onto the counter. Its states do not name their successors: each asks the
// resolver, which reads the bot's carried stack.
namespace Restaurant {

class TakeFoodFromFreezer;
class PutFoodToStove;
class TakeCookedFoodFromStove;
class ServeFood;

}  // namespace Restaurant

class RestaurantStatesResolver : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("Freezer", &RestaurantStatesResolver::Freezer)
            .Field("Stove", &RestaurantStatesResolver::Stove)
            .Field("StoveStack", &RestaurantStatesResolver::StoveStack)
            .Field("CookedFoodStack", &RestaurantStatesResolver::CookedFoodStack)
            .Field("Holder", &RestaurantStatesResolver::Holder)
            .Field("stateMachine", &RestaurantStatesResolver::stateMachine);
    }

    void Awake() override;

    // Full hands go to the stove (frozen pizzas) or to the counter (cooked food); empty hands to the
    // stove's pad when cooked food waits there, else to the freezer. Partly filled hands change nothing.
    void DecideNext();
    void WhenHolderFull();
    void WhenHolderEmpty();

    // Enters the state of exactly class T unless it is the active one, which is then not restarted.
    template <class T>
    void EnterState() {
        auto* machine = stateMachine.Get();
        if (!machine) return;
        if (auto* active = machine->ActiveState(); active && typeid(*active) == typeid(T)) return;
        machine->TryEnter<T>();
    }

    bool StoveHasProducts() const;

    engine::Ref<ProductionStation> Freezer;
    engine::Ref<ProductionStation> Stove;
    engine::Ref<ProductStack> StoveStack;
    engine::Ref<ProductStack> CookedFoodStack;
    engine::Ref<UnitStackHolder> Holder;
    engine::Ref<BotStateMachine> stateMachine;
};

namespace Restaurant {

// The four states share their shape: on entry the resolver may send the bot on at once; otherwise a go
// routine walks it to its station or stack and a wait routine holds it there until the hands are as the
// state wants them, then asks the resolver again.
class RestaurantState : public WorkerState {
public:
    void FindReferences() override;
    void Enter() override;
    void Exit() override {
        entry_.End();
        WorkerState::Exit();
    }

protected:
    virtual engine::Routine GoRoutine(StateEntry::Token entry) = 0;
    // Walks to the target (if any) and waits until the bot is there.
    engine::Routine GoTo(const engine::Transform* target, StateEntry::Token entry);

    engine::Ref<RestaurantStatesResolver> statesResolver;
    StateEntry entry_;
};

class TakeFoodFromFreezer : public RestaurantState {
public:
    template <class R>
    static void Reflect(R&) {}

private:
    engine::Routine GoRoutine(StateEntry::Token entry) override;
};

class PutFoodToStove : public RestaurantState {
public:
    template <class R>
    static void Reflect(R&) {}

private:
    engine::Routine GoRoutine(StateEntry::Token entry) override;
};

class TakeCookedFoodFromStove : public RestaurantState {
public:
    template <class R>
    static void Reflect(R&) {}

private:
    engine::Routine GoRoutine(StateEntry::Token entry) override;
};

class ServeFood : public RestaurantState {
public:
    template <class R>
    static void Reflect(R&) {}

private:
    engine::Routine GoRoutine(StateEntry::Token entry) override;
};

}  // namespace Restaurant
}  // namespace game
