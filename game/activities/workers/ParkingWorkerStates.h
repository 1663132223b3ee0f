#pragma once

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/activities/workers/WorkerState.h"

#include <vector>

namespace game {

class Charger;
class Holder;
class ParkingSpace;
class Plug;

// The parking worker: fetches a free plug from the charger and carries it to a bay whose car waits for
// one. Its hand takes the plug on contact and the bay's plug trigger takes it off; the states only choose
// where it walks.
namespace Parkinger {

// The first bay, in list order, whose car waits for a plug.
ParkingSpace* FirstWaitingSpace(const std::vector<engine::Ref<ParkingSpace>>& spaces);
// The first plug, in the charger's order, that nobody holds and whose level is bought.
Plug* FirstFreePlug(const Charger* charger);

class WaitForCars : public WorkerState {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("botPlace", &WaitForCars::botPlace)
            .Field("charger", &WaitForCars::charger)
            .Field("parkingSpaces", &WaitForCars::parkingSpaces)
            .Field("unitHolder", &WaitForCars::unitHolder);
    }

    void Enter() override;

    bool HaveCarsToCharge() const { return FirstWaitingSpace(parkingSpaces) != nullptr; }
    bool HaveFreePlugs() const { return FirstFreePlug(charger.Get()) != nullptr; }
    bool CarryingPlug() const;

    engine::Ref<engine::GameObject> botPlace;
    engine::Ref<Charger> charger;
    std::vector<engine::Ref<ParkingSpace>> parkingSpaces;
    engine::Ref<game::Holder> unitHolder;

private:
    engine::Routine WaitForNotChargedCars();
};

class PickUpPlug : public WorkerState {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("charger", &PickUpPlug::charger);
    }

    void Enter() override;
    // Its arrival handler goes with it, however it is left.
    void Exit() override {
        arrived_.Disconnect();
        WorkerState::Exit();
    }

    engine::Ref<Charger> charger;

private:
    void OnReachedCharger();
    engine::Connection arrived_;
};

// Walks to the waiting bay's plug holder. It does not ask whether the hand still holds the plug: one
// taken on the way still ends at the bay, and waiting then looks again.
class PutPlug : public WorkerState {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("parkingSpaces", &PutPlug::parkingSpaces);
    }

    void Enter() override;
    void Exit() override {
        arrived_.Disconnect();
        WorkerState::Exit();
    }

    std::vector<engine::Ref<ParkingSpace>> parkingSpaces;

private:
    void OnReachedParkingSpace();
    engine::Connection arrived_;
};

}  // namespace Parkinger
}  // namespace game
