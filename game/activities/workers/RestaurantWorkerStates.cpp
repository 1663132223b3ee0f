/*
 * Runs a kitchen worker as a cycle of walking states whose successor one resolver picks from how
 * full the carried stack is. Entering a state shares the resolver's stack with it and lets the
 * resolver redirect the bot at once; if it stays, a routine walks to a station or stack, waits for
 * the hands to fill or empty, and asks the resolver again. Each routine carries the token of the
 * entry that started it and tests it after its last wait, so a routine whose state was left does
 * not switch the machine.
 */
#include "game/activities/workers/RestaurantWorkerStates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/residents/activity/ProductStack.h"
#include "game/residents/activity/ProductionStation.h"
#include "game/residents/bots/BotMovementControl.h"
#include "game/unit/stack/UnitStackHolder.h"

namespace game {

static const engine::ComponentRegistration<RestaurantStatesResolver> STOREYLINE_UNIQUE_NAME(resolverRegistration)("RestaurantStatesResolver");
static const engine::ComponentRegistration<Restaurant::TakeFoodFromFreezer> STOREYLINE_UNIQUE_NAME(freezerRegistration)(
    "Restaurant.TakeFoodFromFreezer");
static const engine::ComponentRegistration<Restaurant::PutFoodToStove> STOREYLINE_UNIQUE_NAME(stoveRegistration)("Restaurant.PutFoodToStove");
static const engine::ComponentRegistration<Restaurant::TakeCookedFoodFromStove> STOREYLINE_UNIQUE_NAME(cookedRegistration)(
    "Restaurant.TakeCookedFoodFromStove");
static const engine::ComponentRegistration<Restaurant::ServeFood> STOREYLINE_UNIQUE_NAME(serveRegistration)("Restaurant.ServeFood");

void RestaurantStatesResolver::Awake() {
    // Only unset references are looked up among the parents, so ones set beforehand stay as they
    // are.
    if (!stateMachine) stateMachine = gameObject().GetComponentInParent<BotStateMachine>(true);
    if (!Holder) Holder = gameObject().GetComponentInParent<UnitStackHolder>(true);
}

void RestaurantStatesResolver::DecideNext() {
    auto* holder = Holder.Get();
    if (!holder) return;
    if (holder->Full())
        WhenHolderFull();
    else if (holder->Empty())
        WhenHolderEmpty();
}

// Any full load other than frozen pizza goes to the counter. TakeCookedFoodFromStove also calls
// this with partly filled hands.
void RestaurantStatesResolver::WhenHolderFull() {
    if (Holder && Holder->ProductType == ProductTypeEnum::FreezePizza)
        EnterState<Restaurant::PutFoodToStove>();
    else
        EnterState<Restaurant::ServeFood>();
}

// Cooked food on the pad is cleared before new pizza is fetched.
void RestaurantStatesResolver::WhenHolderEmpty() {
    if (StoveHasProducts())
        EnterState<Restaurant::TakeCookedFoodFromStove>();
    else
        EnterState<Restaurant::TakeFoodFromFreezer>();
}

bool RestaurantStatesResolver::StoveHasProducts() const { return StoveStack && StoveStack->HaveProducts(); }

namespace Restaurant {

void RestaurantState::FindReferences() {
    WorkerState::FindReferences();
    statesResolver = FindReference<RestaurantStatesResolver>();
}

void RestaurantState::Enter() {
    // The token must exist before the resolver is asked: if that switches the machine, Exit ends
    // this entry and the token shows it.
    auto entry = entry_.Begin();
    auto* resolver = statesResolver.Get();
    // A template without its resolver has no kitchen to run; the bot stands.
    if (!resolver) return;
    // The states read the hands the resolver decides by.
    if (resolver->Holder) holder = resolver->Holder;
    resolver->DecideNext();
    // Without this test a state already left would start a routine after its Exit had stopped its
    // work.
    if (StateEntry::Over(entry)) return;
    Run(GoRoutine(entry));
}


engine::Routine RestaurantState::GoTo(const engine::Transform* target, StateEntry::Token entry) {
    // With nothing to walk to, this finishes at once and the caller goes on to wait for the hands
    // where the bot stands.
    if (!Control() || !target || StateEntry::Over(entry)) co_return;
    WalkTo(target);
    // Reached reads only the control's arrival flag, not which target it belongs to, so the walk
    // has to be set first.
    co_await engine::WaitUntil{[this] { return Reached(); }};
}

engine::Routine TakeFoodFromFreezer::GoRoutine(StateEntry::Token entry) {
    // Enter starts no routine without a resolver, so the pointer is used unchecked from here on.
    auto* resolver = statesResolver.Get();
    // While the player takes pizzas here, the bot waits where it stands.
    co_await engine::WaitUntil{[resolver] { return !resolver->Freezer || !resolver->Freezer->Occupied(); }};
    co_await GoTo(resolver->Freezer ? resolver->Freezer->ActivateZone() : nullptr, entry);
    // Without a carried stack HolderFull stays false, and the bot waits here until the state is
    // left.
    co_await engine::WaitUntil{[this] { return HolderFull(); }};
    if (StateEntry::Over(entry)) co_return;
    resolver->DecideNext();
}

engine::Routine PutFoodToStove::GoRoutine(StateEntry::Token entry) {
    auto* resolver = statesResolver.Get();
    co_await engine::WaitUntil{[resolver] { return !resolver->Stove || !resolver->Stove->Occupied(); }};
    co_await GoTo(resolver->Stove ? resolver->Stove->ActivateZone() : nullptr, entry);
    co_await engine::WaitUntil{[this] { return HolderEmpty(); }};
    if (StateEntry::Over(entry)) co_return;
    // Empty hands now go to the stove's pad if something has been cooked meanwhile, otherwise back
    // to the freezer.
    resolver->DecideNext();
}

engine::Routine TakeCookedFoodFromStove::GoRoutine(StateEntry::Token entry) {
    auto* resolver = statesResolver.Get();
    co_await GoTo(resolver->StoveStack ? resolver->StoveStack->ActivateZone() : nullptr, entry);
    // The second condition ends the wait when the pad cannot fill the hands: with room for 4 and 3
    // on the pad, it ends with 3 carried, and the branch below sends them on.
    co_await engine::WaitUntil{[this, resolver] { return HolderFull() || !resolver->StoveHasProducts(); }};
    if (StateEntry::Over(entry)) co_return;
    // The stove's pad ran out before the hands were full: what they hold goes on as a full load would
    // (cooked food to the counter) rather than standing here, since the resolver takes partly filled
    // hands nowhere.
    if (!HolderEmpty() && !HolderFull()) {
        resolver->WhenHolderFull();
        co_return;
    }
    // Reached with full hands, or with empty ones when the pad had nothing left; the latter leads
    // to the freezer.
    resolver->DecideNext();
}

engine::Routine ServeFood::GoRoutine(StateEntry::Token entry) {
    auto* resolver = statesResolver.Get();
    co_await GoTo(resolver->CookedFoodStack ? resolver->CookedFoodStack->ActivateZone() : nullptr, entry);
    co_await engine::WaitUntil{[this] { return HolderEmpty(); }};
    if (StateEntry::Over(entry)) co_return;
    resolver->DecideNext();
}

}  // namespace Restaurant
}  // namespace game
