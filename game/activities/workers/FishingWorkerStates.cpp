/*
 * Drives the fishing bot round three states: it fishes until the pad is full, loads until its own
 * stack is full, then unloads until that stack is empty. After unloading, fish left on the pad
 * send it back to loading, otherwise it fishes again. Routines carry a token of the entry that
 * started them and check it after waits, so that one left over from an earlier entry stops before
 * it steers the bot. Walking is done in repeated short passes, each of which looks at the pad and
 * stacks again.
 */
#include "game/activities/workers/FishingWorkerStates.h"

#include "engine/core/Reflection.h"
#include "game/residents/activity/ProductStack.h"
#include "game/residents/activity/ProductionStation.h"
#include "game/residents/bots/BotMovementControl.h"
#include "game/unit/stack/UnitStackHolder.h"

namespace game::Fishing {

static const engine::ComponentRegistration<FishingState> STOREYLINE_UNIQUE_NAME(fishingRegistration)("Fishing.FishingState");
static const engine::ComponentRegistration<TakeFish> STOREYLINE_UNIQUE_NAME(takeRegistration)("Fishing.TakeFish");
static const engine::ComponentRegistration<GiveFish> STOREYLINE_UNIQUE_NAME(giveRegistration)("Fishing.GiveFish");

namespace {
// How long it stands aside while someone else fishes, before it looks at the pad instead.
constexpr float kStandOffSeconds = 0.2f;

// A missing stack reads as holding nothing in all three helpers: never full, always empty, count
// 0.
bool Full(const UnitStackHolder* holder) { return holder && holder->Full(); }
bool Empty(const UnitStackHolder* holder) { return !holder || holder->Empty(); }
int CountOf(const ProductStack* stack) { return stack ? stack->CurrentCount() : 0; }
}  // namespace

// --- FishingState

void FishingState::FindReferences() {
    WorkerState::FindReferences();
    if (!unitStackHolder) unitStackHolder = holder;
}

void FishingState::Enter() {
    auto entry = entry_.Begin();
    walk_.Reset();
    if (FishStackIsFull()) {
        stateMachine->Enter<TakeFish>();
        return;
    }
    Run(GoToFishingStation(entry));
}

// Skips the check for a full pad that Enter makes first; the first pass of the routine makes it
// instead.
void FishingState::GoAndFishing() { Run(GoToFishingStation(entry_.Begin())); }

bool FishingState::FishStackIsFull() const { return fishStack && fishStack->Full(); }

// Called at the end of each pass, also when the pass has just sent the bot to take fish.
void FishingState::CheckUnitStack() {
    if (Full(unitStackHolder.Get())) stateMachine->Enter<GiveFish>();
}

engine::Routine FishingState::GoToFishingStation(StateEntry::Token entry) {
    co_await SelectStationAndGo(entry);
    // Passes repeat until the bot has arrived, because a pass can end early, for instance after
    // standing aside at an occupied station.
    while (!StateEntry::Over(entry) && !Reached()) {
        // A pass may end without waiting; the next one comes a frame later.
        co_await engine::NextFrame{};
        if (StateEntry::Over(entry)) co_return;
        co_await SelectStationAndGo(entry);
    }
    if (StateEntry::Over(entry)) co_return;
    // Fishing: the station fills the pad while the bot stands in its zone.
    co_await engine::WaitUntil{[this] { return FishStackIsFull(); }};
    stateMachine->Enter<TakeFish>();
}

// One pass ends in one of three ways: a full pad sends the bot to take fish, an occupied station
// makes it stand aside, and a free one is walked to until somebody occupies it.
engine::Routine FishingState::SelectStationAndGo(StateEntry::Token entry) {
    auto* station = fishingStation.Get();
    if (FishStackIsFull()) {
        stateMachine->Enter<TakeFish>();
        CheckUnitStack();
        co_return;
    }
    if (station && station->Occupied()) {
        walk_.Reset();
        Stand();
        co_await engine::WaitForSeconds{kStandOffSeconds};
        if (StateEntry::Over(entry)) co_return;
        auto* unit = unitStackHolder.Get();
        // The bot itself also counts as an occupant, so only someone else's presence sends it
        // away. With 3 fish on the pad it then goes to collect them; with none and room in its
        // stack, TakeFish sends it straight back here.
        if (!unit || !station->OccupiedBy(*unit)) {
            stateMachine->Enter<TakeFish>();
            CheckUnitStack();
            co_return;
        }
        CheckUnitStack();
        co_return;
    }
    if (station) walk_.To(botMovementControl.Get(), station->ActivateZone());
    co_await engine::WaitUntil{[this] {
        // The reference is read again at each check, so a station that disappears ends the wait
        // too.
        auto* s = fishingStation.Get();
        return !s || s->Occupied();
    }};
    if (StateEntry::Over(entry)) co_return;
    CheckUnitStack();
}

// --- TakeFish

void TakeFish::Enter() {
    auto entry = entry_.Begin();
    walk_.Reset();
    // A full load goes first, even when the pad is empty. Without one, an empty pad means fishing
    // again, so the bot may go back to the station with a part load in hand.
    if (Full(holder.Get())) {
        stateMachine->Enter<GiveFish>();
        return;
    }
    if (CountOf(fishStack.Get()) != 0) {
        Run(GoToFishStackRoutine(entry));
        return;
    }
    stateMachine->Enter<FishingState>();
}

void TakeFish::GoAndTakeProduct() { Run(GoToFishStackRoutine(entry_.Begin())); }

engine::Routine TakeFish::GoToFishStackRoutine(StateEntry::Token entry) {
    co_await SelectStackAndGo(entry);
    while (!StateEntry::Over(entry) && !Reached()) {
        co_await engine::NextFrame{};
        if (StateEntry::Over(entry)) co_return;
        co_await SelectStackAndGo(entry);
    }
    if (StateEntry::Over(entry)) co_return;
    co_await engine::WaitUntil{[this] { return Full(holder.Get()); }};
    stateMachine->Enter<GiveFish>();
}

engine::Routine TakeFish::SelectStackAndGo(StateEntry::Token entry) {
    auto* stack = fishStack.Get();
    if (stack) walk_.To(botMovementControl.Get(), stack->ActivateZone());
    // Somebody else may have emptied the pad during the walk. With room still in hand there is
    // nothing to wait for here; with a full stack the pass goes on and the caller moves to
    // GiveFish.
    if (CountOf(stack) == 0 && !Full(holder.Get())) {
        stateMachine->Enter<FishingState>();
        co_return;
    }
    co_await engine::WaitUntil{[this] {
        auto* s = fishStack.Get();
        return !s || s->Occupied();
    }};
    (void)entry;
}

// --- GiveFish

void GiveFish::CheckStackHolder() {
    // Serves both as the entry and as the step after a delivery. With empty hands, 3 fish on the
    // pad lead to TakeFish and 0 to FishingState; any fish in hand start a delivery.
    auto entry = entry_.Begin();
    if (Empty(holder.Get())) {
        if (CountOf(takeFishStack.Get()) <= 0)
            stateMachine->Enter<FishingState>();
        else
            stateMachine->Enter<TakeFish>();
        return;
    }
    Run(GoToFishStacksRoutine(entry));
}

void GiveFish::GoAndGiveProduct() { Run(GoToFishStacksRoutine(entry_.Begin())); }

engine::Routine GiveFish::GoToFishStacksRoutine(StateEntry::Token entry) {
    // An inactive receiving stack holds the bot, fish in hand, where it stands.
    co_await engine::WaitUntil{[this] {
        auto* s = giveFishStack.Get();
        return s && s->IsActive();
    }};
    if (StateEntry::Over(entry)) co_return;
    WalkTo(giveFishStack->ActivateZone());
    co_await engine::WaitUntil{[this] { return Reached() || Empty(holder.Get()); }};
    // Arriving is not enough: the bot stays until the last fish has left its stack, since
    // CheckStackHolder would otherwise start the same delivery again.
    co_await engine::WaitUntil{[this] { return Empty(holder.Get()); }};
    if (StateEntry::Over(entry)) co_return;
    CheckStackHolder();
}

}  // namespace game::Fishing
