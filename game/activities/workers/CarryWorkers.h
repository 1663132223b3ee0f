#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/activities/workers/WorkerState.h"

#include <vector>

namespace game {

class ProductStack;
class ProductionStation;

// The carry loops: the worker fills its carried stack at a source, walks to a sink and empties it there.
// Products move by the stacks' and stations' own contact logic while the worker stands in their zones.

// Shared by the cafe and the barbecue: the first station in list order that is free or already the
// worker's own.
class StationWorkerState : public WorkerState {
protected:
    ProductionStation* FreeStation(const std::vector<engine::Ref<ProductionStation>>& stations) const;
    // No target, or one another unit took.
    bool NeedNewTarget(const ProductionStation* target) const;
};

namespace Barbecue {

class TakeProduct : public StationWorkerState {
public:
    template <class R>
    static void Reflect(R& r) {
        WorkerState::Reflect(r);
        r.Field("barbecueStations", &TakeProduct::barbecueStations);
    }
    void Enter() override;

    std::vector<engine::Ref<ProductionStation>> barbecueStations;
    engine::Ref<ProductionStation> barbecueStation;

private:
    engine::Routine GoToBarbecueStationRoutine();
    engine::Routine SelectStationAndGo();
};

class GiveProduct : public WorkerState {
public:
    template <class R>
    static void Reflect(R& r) {
        WorkerState::Reflect(r);
        r.Field("barbecueStacks", &GiveProduct::barbecueStacks);
    }
    void Enter() override;

    std::vector<engine::Ref<ProductStack>> barbecueStacks;
    engine::Ref<ProductStack> activeStack;

private:
    bool GetActiveStack();
    engine::Routine GoToBarbecueStacksRoutine();
};

}  // namespace Barbecue

namespace Cafe {

class MakeDrinks : public StationWorkerState {
public:
    template <class R>
    static void Reflect(R& r) {
        WorkerState::Reflect(r);
        r.Field("drinkStations", &MakeDrinks::drinkStations);
    }
    void Enter() override;

    std::vector<engine::Ref<ProductionStation>> drinkStations;
    engine::Ref<ProductionStation> drinksStation;

private:
    engine::Routine GoToDrinkStationRoutine();
    engine::Routine SelectStationAndGo();
};

class ServeDrinks : public WorkerState {
public:
    template <class R>
    static void Reflect(R& r) {
        WorkerState::Reflect(r);
        r.Field("barStack", &ServeDrinks::barStack);
    }
    void Enter() override;

    engine::Ref<ProductStack> barStack;

private:
    engine::Routine GoToBarRoutine();
};

}  // namespace Cafe

namespace Post {

class TakeNewspapers : public WorkerState {
public:
    template <class R>
    static void Reflect(R& r) {
        WorkerState::Reflect(r);
        r.Field("stopDistance", &TakeNewspapers::stopDistance).Field("newspapersStack", &TakeNewspapers::newspapersStack);
    }
    void Enter() override;

    float stopDistance = 1;
    engine::Ref<ProductStack> newspapersStack;

private:
    bool NewspapersAvailable() const;
    bool ReachedNewspapersStack() const;
    engine::Routine GoToNewspapersRoutine();
    engine::Routine WaitUntilNewspapersAppearanceRoutine();
};

class PutNewspapersToOffice : public WorkerState {
public:
    template <class R>
    static void Reflect(R& r) {
        WorkerState::Reflect(r);
        r.Field("officeStack", &PutNewspapersToOffice::officeStack);
    }
    void Enter() override;

    engine::Ref<ProductStack> officeStack;

private:
    engine::Routine GoToOfficeRoutine();
};

}  // namespace Post
}  // namespace game
