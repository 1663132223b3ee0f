#include "game/activities/workers/GarbageWorkerStates.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/abilities/holding/HoldableZones.h"
#include "game/abilities/holding/Holder.h"
#include "game/activities/garbage/GarbageBag.h"
#include "game/activities/garbage/GarbageCar.h"
#include "game/activities/garbage/GarbageSite.h"
#include "game/construction/flow/LevelArea.h"
#include "game/residents/bots/BotMovementControl.h"

namespace game {

static const engine::ComponentRegistration<WaitForGarbage> STOREYLINE_UNIQUE_NAME(waitRegistration)("WaitForGarbage");
static const engine::ComponentRegistration<PickUpGarbage> STOREYLINE_UNIQUE_NAME(pickUpRegistration)("PickUpGarbage");
static const engine::ComponentRegistration<MoveToGarbageCar> STOREYLINE_UNIQUE_NAME(moveRegistration)("MoveToGarbageCar");

namespace {
constexpr float kGarbagePollSeconds = 0.1f;
}  // namespace

GarbageZone* GarbageWorkerState::Zone() const {
    auto* area = CurrentLevelArea(LevelParent);
    return area ? dynamic_cast<GarbageZone*>(area->GarbageZone.Item()) : nullptr;
}

GarbageStack* GarbageWorkerState::Stack() const {
    auto* zone = Zone();
    return zone ? zone->GarbageStack_.Get() : nullptr;
}

GarbageBag* GarbageWorkerState::FirstUntakenBag() const {
    auto* stack = Stack();
    if (!stack) return nullptr;
    for (const auto& bag : stack->Bags())
        if (bag && !bag->Taken()) return bag.Get();
    return nullptr;
}

void WaitForGarbage::Enter() {
    if (auto* zone = Zone(); zone && zone->BotPlace) WalkTo(&zone->BotPlace->transform());
    if (HaveBagsToPickUp()) {
        stateMachine->Enter<PickUpGarbage>();
        return;
    }
    Run(WaitForBags());
}

engine::Routine WaitForGarbage::WaitForBags() {
    for (;;) {
        co_await engine::WaitForSeconds{kGarbagePollSeconds};
        if (HaveBagsToPickUp()) {
            stateMachine->Enter<PickUpGarbage>();
            co_return;
        }
    }
}

int PickUpGarbage::Load() const {
    auto* spreader = holdablesSpreader.Get();
    if (!spreader) return 0;
    int load = 0;
    for (const auto& holder : spreader->Holders)
        if (holder && holder->Holding()) ++load;
    return load;
}

void PickUpGarbage::Enter() {
    if (auto* control = botMovementControl.Get())
        arrived_ = control->OnReachedDestination.Subscribe([this] { TryGetNextBag(); });
    TryGetNextBag();
}

void PickUpGarbage::TryGetNextBag() {
    GarbageBag* bag = FirstUntakenBag();
    const int load = Load();
    if (bag && load < maxBagsCount) {
        auto* control = botMovementControl.Get();
        if (!control) return;
        // A bag the mesh cannot reach is looked at again shortly rather than waited for forever.
        target_ = control->SetDestination(bag->transform().position()) ? engine::Ref(bag) : engine::Ref<GarbageBag>();
        Run(WatchBag());
        return;
    }
    if (load > 0) {
        stateMachine->Enter<MoveToGarbageCar>();
        return;
    }
    stateMachine->Enter<WaitForGarbage>();
}

// The hold reach takes a bag as soon as the bot comes near it, often before the walk counts as arrived
// (a bot nudged off its path's end by the bags it walks into walks back before it does): once the bag it
// walks to is taken, by itself or anyone else, it looks for the next.
engine::Routine PickUpGarbage::WatchBag() {
    for (;;) {
        co_await engine::WaitForSeconds{kGarbagePollSeconds};
        GarbageBag* bag = target_.Get();
        if (!bag || bag->Taken() || !bag->gameObject().activeInHierarchy()) {
            TryGetNextBag();
            co_return;
        }
    }
}

GarbageCarDropper* MoveToGarbageCar::Dropper() const {
    auto* zone = Zone();
    return zone ? zone->CarDropper.Get() : nullptr;
}

void MoveToGarbageCar::Enter() {
    auto* control = botMovementControl.Get();
    if (!control) return;
    arrived_ = control->OnReachedDestination.Subscribe([this] { stateMachine->Enter<WaitForGarbage>(); });
    if (auto* dropper = Dropper()) {
        control->SetDestination(dropper->transform().position());
        return;
    }
    // A site without its car dropper: the bot stands with its bags until one is there, rather than
    // bouncing between the states in one frame.
    Run(WaitForDropper());
}

engine::Routine MoveToGarbageCar::WaitForDropper() {
    Stand();
    arrived_.Disconnect();
    co_await engine::WaitUntil{[this] { return Dropper() != nullptr; }};
    if (auto* control = botMovementControl.Get()) {
        arrived_ = control->OnReachedDestination.Subscribe([this] { stateMachine->Enter<WaitForGarbage>(); });
        control->SetDestination(Dropper()->transform().position());
    }
}

}  // namespace game
