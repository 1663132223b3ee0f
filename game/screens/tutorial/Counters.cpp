/*
 * Turns gameplay events into counts and watches groups of counters for reaching their targets. A
 * counter subscribes in Start and calls Count from its handler; the connection is held until the
 * counter is destroyed. An observable evaluates its counters once when activated and again each
 * time one of them reports its target reached, and runs Process when its Any or Every rule holds.
 */
#include "game/screens/tutorial/Counters.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/activities/garden/GardenBush.h"
#include "game/construction/building/MultiStoreyBuilding.h"
#include "game/construction/floors/BuildingLevel.h"
#include "game/construction/stages/Stage.h"
#include "game/residents/activity/ParkingActivityPoint.h"
#include "game/residents/activity/ProductStack.h"
#include "game/residents/activity/ProductionStation.h"

#include <algorithm>

namespace game {

namespace {
const engine::ComponentRegistration<CutBushesCounter> STOREYLINE_UNIQUE_NAME(r1)("CutBushesCounter");
const engine::ComponentRegistration<StackCounter> STOREYLINE_UNIQUE_NAME(r2)("StackCounter");
const engine::ComponentRegistration<StacksCounter> STOREYLINE_UNIQUE_NAME(r3)("StacksCounter");
const engine::ComponentRegistration<StackUsageCounter> STOREYLINE_UNIQUE_NAME(r4)("StackUsageCounter");
const engine::ComponentRegistration<StationCounter> STOREYLINE_UNIQUE_NAME(r5)("StationCounter");
const engine::ComponentRegistration<SaveableCounterObservable> STOREYLINE_UNIQUE_NAME(o1)("SaveableCounterObservable");
const engine::ComponentRegistration<SaveableCounterTutorialExecutorObservable> STOREYLINE_UNIQUE_NAME(o2)(
    "SaveableCounterTutorialExecutorObservable");
const engine::ComponentRegistration<SaveableCounterTutorialFinisherObservable> STOREYLINE_UNIQUE_NAME(o3)(
    "SaveableCounterTutorialFinisherObservable");
const engine::ComponentRegistration<BuildingStagesCounter> STOREYLINE_UNIQUE_NAME(r6)("BuildingStagesCounter");
const engine::ComponentRegistration<BuildingLevelsCompletedCounter> STOREYLINE_UNIQUE_NAME(r7)("BuildingLevelsCompletedCounter");
const engine::ComponentRegistration<ParkingActivityPointsCounter> STOREYLINE_UNIQUE_NAME(r8)("ParkingActivityPointsCounter");
}  // namespace

void BuildingStagesCounter::Start() {
    if (auto* b = building.Get()) listening_ += b->BuildingStageCompleted.Subscribe([this](Stage&) { Count(); });
}

void BuildingLevelsCompletedCounter::Start() {
    if (auto* b = building.Get()) listening_ += b->LevelCompleted.Subscribe([this](BuildingLevel&) { Count(); });
}

void CutBushesCounter::Start() {
    // The search is only a fallback: a list that already has entries is used as it is.
    if (bushes.empty())
        for (auto* bush : gameObject().GetComponentsInChildren<GardenBush>(true)) bushes.emplace_back(bush);
    // Each entry gets its own subscription, so a bush listed twice would count twice for one cut.
    for (auto& bush : bushes)
        if (auto* b = bush.Get()) listening_ += b->OnCut.Subscribe([this] { Count(); });
}

void ParkingActivityPointsCounter::Start() {
    for (auto& point : parkingActivityPoints)
        if (auto* p = point.Get()) listening_ += p->ChargingStarted.Subscribe([this] { Count(); });
}

void StackCounter::Start() {
    if (auto* s = stack.Get()) listening_ += s->OnAdd.Subscribe([this] { Count(); });
}

// All stacks feed one count: two add events on one stack and one on another make 3.
void StacksCounter::Start() {
    for (auto& stack : stacks)
        if (auto* s = stack.Get()) listening_ += s->OnAdd.Subscribe([this] { Count(); });
}

void StackUsageCounter::Start() {
    if (stack) step_ = stack->OnAddUnit.Subscribe([this] { Arrived(); });
}

// The counter alternates between waiting for an add and waiting for a remove. For add, add,
// remove, the first add sets inProgress, the second changes nothing, and the remove counts 1.
void StackUsageCounter::Arrived() {
    if (inProgress || !stack) return;
    inProgress = true;
    step_ = stack->OnRemoveUnit.Subscribe([this] { Left(); });
}

void StackUsageCounter::Left() {
    if (!stack) return;
    step_ = stack->OnAddUnit.Subscribe([this] { Arrived(); });
    // The flag is dropped and the next add is already listened for before Count, so whatever Count
    // sets off finds the counter ready for a new use.
    inProgress = false;
    Count();
}

void StationCounter::Start() {
    if (auto* s = station.Get()) listening_ += s->FinishPrepare.Subscribe([this] { Count(); });
}

void SaveableCounterObservable::Start() {
    if (counters.empty())
        for (auto* counter : gameObject().GetComponentsInChildren<SaveableCounter>(true)) counters.emplace_back(counter);
    // Comes after the list is filled, because Activate evaluates and subscribes to what is in it.
    if (activeByDefault) Activate();
}

void SaveableCounterObservable::Activate() {
    if (active) return;
    active = true;
    // Catches counters that reached their targets before the activation and may not report it
    // again.
    Evaluate();
    for (auto& counter : counters)
        if (auto* c = counter.Get()) reached_ += c->OnCountReached.AddListener([this] { Evaluate(); });
}

void SaveableCounterObservable::Deactivate() {
    if (!active) return;
    // Lets a later Activate evaluate and subscribe afresh.
    active = false;
    reached_.Clear();
}

void SaveableCounterObservable::Evaluate() {
    // An empty reference counts as not reached, so under Every a single one holds Process back.
    auto reached = [](const engine::Ref<SaveableCounter>& c) { return c && c->CountReached(); };
    switch (conduct) {
        case Conduct::Every:
            // An empty list passes all_of, so Every with no counters processes at once. With two
            // of three reached it still waits.
            if (std::all_of(counters.begin(), counters.end(), reached)) Process();
            return;
        case Conduct::Any:
            // An empty list never passes. Process does not switch the observable off, so a second
            // counter reaching its target runs Process again while it is active.
            if (std::any_of(counters.begin(), counters.end(), reached)) Process();
            return;
    }
}

}  // namespace game
