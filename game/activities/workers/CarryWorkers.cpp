/*
 * Drives workers that carry products, each job as a pair of states: one fills the worker's holder,
 * the other empties it at a stack, and each enters the other when done. Enter checks the holder
 * first and passes straight on if there is nothing to do; otherwise it starts a coroutine. The
 * routines only walk and wait, watching the holder's fill level rather than moving products
 * themselves. Barbecue and cafe workers compete for production stations through the
 * StationWorkerState helpers, while post workers fetch from a stack.
 */
#include "game/activities/workers/CarryWorkers.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "game/residents/activity/ProductStack.h"
#include "game/residents/activity/ProductionStation.h"
#include "game/unit/stack/UnitStackHolder.h"

namespace game {

namespace {
// How long a worker that finds every station taken stands before it looks again.
constexpr float kRetrySeconds = 0.2f;
}  // namespace

// Takes the first match in list order, where a station this worker occupies counts as free. With
// the first station held by another worker and the second by this one, the second is returned;
// null means none can be used.
ProductionStation* StationWorkerState::FreeStation(const std::vector<engine::Ref<ProductionStation>>& stations) const {
    auto* own = Holder();
    for (auto& station : stations)
        if (station && (!station->Occupied() || (own && station->OccupiedBy(*own)))) return station.Get();
    return nullptr;
}

// Without a holder the worker can't be recognised as the occupant, so an occupied target counts as
// taken by another.
bool StationWorkerState::NeedNewTarget(const ProductionStation* target) const {
    if (!target) return true;
    auto* own = Holder();
    return target->Occupied() && !(own && target->OccupiedBy(*own));
}

namespace Barbecue {

static const engine::ComponentRegistration<TakeProduct> STOREYLINE_UNIQUE_NAME(takeRegistration)("Barbecue.TakeProduct");
static const engine::ComponentRegistration<GiveProduct> STOREYLINE_UNIQUE_NAME(giveRegistration)("Barbecue.GiveProduct");

void TakeProduct::Enter() {
    if (HolderFull()) {
        stateMachine->Enter<GiveProduct>();
        return;
    }
    Run(GoToBarbecueStationRoutine());
}

engine::Routine TakeProduct::GoToBarbecueStationRoutine() {
    co_await SelectStationAndGo();
    while (!Reached()) {
        // A pass that found its station taken at once must still let a frame go by.
        co_await engine::NextFrame{};
        co_await SelectStationAndGo();
    }
    co_await engine::WaitUntil{[this] { return HolderFull(); }};
    stateMachine->Enter<GiveProduct>();
}

engine::Routine TakeProduct::SelectStationAndGo() {
    if (NeedNewTarget(barbecueStation.Get())) barbecueStation = FreeStation(barbecueStations);
    for (;;) {
        // Picked afresh on each pass, so a free station earlier in the list wins over the current
        // one.
        barbecueStation = FreeStation(barbecueStations);
        if (ProductionStation* target = barbecueStation.Get()) {
            WalkTo(target->ActivateZone());
            // Ends when anyone occupies the station, this worker or another, or when it is gone;
            // the caller tells these apart with Reached.
            co_await engine::WaitUntil{[this] { return !barbecueStation || barbecueStation->Occupied(); }};
            co_return;
        }
        Stand();
        co_await engine::WaitForSeconds{kRetrySeconds};
    }
}

// Doubles as a wait condition that stores its result: the first active stack in the list, or, with
// none active, the first entry and false, so the wait goes on.
bool GiveProduct::GetActiveStack() {
    for (auto& stack : barbecueStacks)
        if (stack && stack->IsActive()) {
            activeStack = stack;
            return true;
        }
    activeStack = barbecueStacks.empty() ? engine::Ref<ProductStack>() : barbecueStacks.front();
    return false;
}

void GiveProduct::Enter() {
    if (HolderEmpty()) {
        stateMachine->Enter<TakeProduct>();
        return;
    }
    Run(GoToBarbecueStacksRoutine());
}

engine::Routine GiveProduct::GoToBarbecueStacksRoutine() {
    for (;;) {
        activeStack = barbecueStacks.empty() ? engine::Ref<ProductStack>() : barbecueStacks.front();
        co_await engine::WaitUntil{[this] { return GetActiveStack(); }};
        // No null check here: the wait ends on a true result, which has just stored a non-null
        // stack.
        WalkTo(activeStack->ActivateZone());
        // An empty holder ends this wait too, so a worker with nothing left to give needn't arrive
        // first.
        co_await engine::WaitUntil{[this] { return Reached() || HolderEmpty(); }};
        co_await engine::WaitUntil{[this] { return !activeStack || !activeStack->IsActive() || HolderEmpty(); }};
        if (HolderEmpty()) {
            stateMachine->Enter<TakeProduct>();
            co_return;
        }
        // Another stack has become the active one: on to it with what is left.
        co_await engine::NextFrame{};
    }
}

}  // namespace Barbecue

namespace Cafe {

static const engine::ComponentRegistration<MakeDrinks> STOREYLINE_UNIQUE_NAME(makeRegistration)("Cafe.MakeDrinks");
static const engine::ComponentRegistration<ServeDrinks> STOREYLINE_UNIQUE_NAME(serveRegistration)("Cafe.ServeDrinks");

void MakeDrinks::Enter() {
    if (HolderFull()) {
        stateMachine->Enter<ServeDrinks>();
        return;
    }
    Run(GoToDrinkStationRoutine());
}

engine::Routine MakeDrinks::GoToDrinkStationRoutine() {
    do {
        co_await SelectStationAndGo();
        co_await engine::NextFrame{};
    } while (!Reached());
    co_await engine::WaitUntil{[this] { return HolderFull(); }};
    stateMachine->Enter<ServeDrinks>();
}

engine::Routine MakeDrinks::SelectStationAndGo() {
    // Unlike the barbecue routine, this keeps the current station until another worker takes it,
    // and makes one attempt per call; the caller's loop repeats it.
    if (NeedNewTarget(drinksStation.Get())) drinksStation = FreeStation(drinkStations);
    if (ProductionStation* target = drinksStation.Get()) {
        WalkTo(target->ActivateZone());
        co_await engine::WaitUntil{[this] { return !drinksStation || drinksStation->Occupied(); }};
        co_return;
    }
    Stand();
    co_await engine::WaitForSeconds{kRetrySeconds};
}

void ServeDrinks::Enter() {
    if (HolderEmpty()) {
        stateMachine->Enter<MakeDrinks>();
        return;
    }
    Run(GoToBarRoutine());
}

engine::Routine ServeDrinks::GoToBarRoutine() {
    // A full bar holds back the walk; with no bar this wait passes at once.
    co_await engine::WaitUntil{[this] { return !barStack || !barStack->Full(); }};
    if (barStack) WalkTo(barStack->ActivateZone());
    co_await engine::WaitUntil{[this] { return Reached(); }};
    co_await engine::WaitUntil{[this] { return HolderEmpty(); }};
    stateMachine->Enter<MakeDrinks>();
}

}  // namespace Cafe

namespace Post {

static const engine::ComponentRegistration<TakeNewspapers> STOREYLINE_UNIQUE_NAME(takeRegistration)("Post.TakeNewspapers");
static const engine::ComponentRegistration<PutNewspapersToOffice> STOREYLINE_UNIQUE_NAME(putRegistration)("Post.PutNewspapersToOffice");

bool TakeNewspapers::NewspapersAvailable() const { return newspapersStack && newspapersStack->HaveProducts(); }

bool TakeNewspapers::ReachedNewspapersStack() const {
    // Only strictly nearer than stopDistance counts as reached. A missing stack gives false, so
    // the walk's wait tests for that separately.
    return newspapersStack && glm::distance(Position(), newspapersStack->ActivateZone()->position()) < stopDistance;
}

void TakeNewspapers::Enter() {
    if (HolderFull()) {
        stateMachine->Enter<PutNewspapersToOffice>();
        return;
    }
    Run(NewspapersAvailable() ? GoToNewspapersRoutine() : WaitUntilNewspapersAppearanceRoutine());
}

engine::Routine TakeNewspapers::GoToNewspapersRoutine() {
    if (newspapersStack) WalkTo(newspapersStack->ActivateZone());
    co_await engine::WaitUntil{[this] { return !newspapersStack || ReachedNewspapersStack(); }};
    Stand();
    // Leaves with a part load when the stack runs out. If the worker got nothing,
    // PutNewspapersToOffice finds the holder empty and returns here, and Enter then waits for new
    // papers.
    co_await engine::WaitUntil{[this] { return HolderFull() || !NewspapersAvailable(); }};
    stateMachine->Enter<PutNewspapersToOffice>();
}

engine::Routine TakeNewspapers::WaitUntilNewspapersAppearanceRoutine() {
    Stand();
    co_await engine::WaitUntil{[this] { return NewspapersAvailable(); }};
    Run(GoToNewspapersRoutine());
}

void PutNewspapersToOffice::Enter() {
    if (HolderEmpty()) {
        stateMachine->Enter<TakeNewspapers>();
        return;
    }
    Run(GoToOfficeRoutine());
}

engine::Routine PutNewspapersToOffice::GoToOfficeRoutine() {
    if (officeStack) WalkTo(officeStack->ActivateZone());
    co_await engine::WaitUntil{[this] { return Reached(); }};
    // Arriving isn't enough: the worker stays until the whole load is gone, so it goes back for
    // more with an empty holder.
    co_await engine::WaitUntil{[this] { return HolderEmpty(); }};
    stateMachine->Enter<TakeNewspapers>();
}

}  // namespace Post
}  // namespace game
