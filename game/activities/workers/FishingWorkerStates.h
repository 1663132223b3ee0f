#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/activities/workers/WorkerWalking.h"
#include "game/activities/workers/WorkerState.h"

namespace game {

class ProductionStation;
class ProductStack;
class UnitStackHolder;

// The fishing worker: fishes at the station until the fish pad beside it is full, takes the fish into its
// carried stack and brings them to the stack that receives them (the fish counter). The station, the pads
// and the carried stack trade on their own while the bot stands in their zones.
namespace Fishing {

class FishingState : public WorkerState {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("fishingStation", &FishingState::fishingStation)
            .Field("fishStack", &FishingState::fishStack)
            .Field("unitStackHolder", &FishingState::unitStackHolder);
    }

    void FindReferences() override;
    void Enter() override;
    void Exit() override {
        entry_.End();
        WorkerState::Exit();
    }
    // Only starts the walk to the station.
    void GoAndFishing();

    engine::Ref<ProductionStation> fishingStation;
    engine::Ref<ProductStack> fishStack;
    // The bot's carried stack; its own when the template leaves it unset.
    engine::Ref<UnitStackHolder> unitStackHolder;

private:
    bool FishStackIsFull() const;
    void CheckUnitStack();
    engine::Routine GoToFishingStation(StateEntry::Token entry);
    engine::Routine SelectStationAndGo(StateEntry::Token entry);

    StateEntry entry_;
    WorkerWalk walk_;
};

class TakeFish : public WorkerState {
public:
    template <class R>
    static void Reflect(R& r) {
        WorkerState::Reflect(r);
        r.Field("fishStack", &TakeFish::fishStack);
    }

    void Enter() override;
    void Exit() override {
        entry_.End();
        WorkerState::Exit();
    }
    void GoAndTakeProduct();

    engine::Ref<ProductStack> fishStack;

private:
    engine::Routine GoToFishStackRoutine(StateEntry::Token entry);
    engine::Routine SelectStackAndGo(StateEntry::Token entry);

    StateEntry entry_;
    WorkerWalk walk_;
};

class GiveFish : public WorkerState {
public:
    template <class R>
    static void Reflect(R& r) {
        WorkerState::Reflect(r);
        r.Field("giveFishStack", &GiveFish::giveFishStack).Field("takeFishStack", &GiveFish::takeFishStack);
    }

    void Enter() override { CheckStackHolder(); }
    void Exit() override {
        entry_.End();
        WorkerState::Exit();
    }
    void GoAndGiveProduct();

    engine::Ref<ProductStack> giveFishStack;
    engine::Ref<ProductStack> takeFishStack;

private:
    void CheckStackHolder();
    engine::Routine GoToFishStacksRoutine(StateEntry::Token entry);

    StateEntry entry_;
};

}  // namespace Fishing
}  // namespace game
