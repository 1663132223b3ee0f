#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/foundation/commands/Provider.h"
#include "game/foundation/levels/LevelInstanceParent.h"
#include "game/activities/workers/WorkerState.h"

namespace game {

class GarbageBag;
class GarbageCarDropper;
class GarbageStack;
class GarbageZone;
class MultiHoldablesSpreader;

// The garbage worker: carries bags from the site's grid to the garbage car. Its hold points take the bags
// on contact and the car's drop zone takes them off; these states only choose where it walks. Each reads
// the site through the current level area, so one template serves any level that has a garbage site.
class GarbageWorkerState : public WorkerState {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&GarbageWorkerState::LevelParent);
    }

    IProvider<LevelInstanceParent>* LevelParent = nullptr;

protected:
    GarbageZone* Zone() const;
    GarbageStack* Stack() const;
    // The first bag on the grid that nobody carries, in the order they were put there.
    GarbageBag* FirstUntakenBag() const;
    bool HaveBagsToPickUp() const { return FirstUntakenBag() != nullptr; }
};

// Stands at the site's bot place until a bag lies there to be fetched.
class WaitForGarbage : public GarbageWorkerState {
public:
    template <class R>
    static void Reflect(R& r) {
        GarbageWorkerState::Reflect(r);
    }

    void Enter() override;

private:
    engine::Routine WaitForBags();
};

// Walks from bag to bag until its hands are full or the grid is empty.
class PickUpGarbage : public GarbageWorkerState {
public:
    template <class R>
    static void Reflect(R& r) {
        GarbageWorkerState::Reflect(r);
        r.Field("maxBagsCount", &PickUpGarbage::maxBagsCount).Field("holdablesSpreader", &PickUpGarbage::holdablesSpreader);
    }

    void Enter() override;
    void Exit() override {
        arrived_.Disconnect();
        WorkerState::Exit();
    }

    int maxBagsCount = 1;
    // Its Holders are the bot's hold points.
    engine::Ref<MultiHoldablesSpreader> holdablesSpreader;

    // Hold points holding something.
    int Load() const;

private:
    void TryGetNextBag();
    engine::Routine WatchBag();
    engine::Connection arrived_;
    engine::Ref<GarbageBag> target_;
};

// Takes what it carries to the car's dropper, where the drop zone lifts the bags off.
class MoveToGarbageCar : public GarbageWorkerState {
public:
    template <class R>
    static void Reflect(R& r) {
        GarbageWorkerState::Reflect(r);
    }

    void Enter() override;
    void Exit() override {
        arrived_.Disconnect();
        WorkerState::Exit();
    }

private:
    GarbageCarDropper* Dropper() const;
    engine::Routine WaitForDropper();
    engine::Connection arrived_;
};

}  // namespace game
