#pragma once

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/activities/workers/WorkerState.h"
#include "game/foundation/commands/Provider.h"
#include "game/foundation/levels/LevelInstanceParent.h"

#include <vector>

namespace game {

class GardenBush;
class GardenBushParent;
class GolfBall;
class GolfZone;
class SwimmingPoolZone;
class UnitRotation;

// The fetch loops: the worker waits at its place, walks to the next thing to fetch and lets its tool act
// on contact (a ring lifter, a vacuum nozzle, a mower saw). Every decision takes the first target anew,
// so one that turns up earlier in the site's order is fetched first.

namespace SwimmingPooller {

class WaitForSwimmingCircles : public WorkerState {
public:
    template <class R>
    static void Reflect(R& r) {
        WorkerState::Reflect(r);
        r.Field("BotPlace", &WaitForSwimmingCircles::BotPlace).Field("swimmingPoolZone", &WaitForSwimmingCircles::swimmingPoolZone);
    }
    void Enter() override;

    engine::Ref<engine::GameObject> BotPlace;
    engine::Ref<SwimmingPoolZone> swimmingPoolZone;

private:
    bool HaveCircles() const;
    engine::Routine WaitForAvailableCircles();
};

// Walks from entry point to entry point while one holds a dropped ring.
class PickUpSwimmingCircles : public WorkerState {
public:
    template <class R>
    static void Reflect(R& r) {
        WorkerState::Reflect(r);
        r.Field("swimmingPoolZone", &PickUpSwimmingCircles::swimmingPoolZone);
    }
    void Enter() override;
    void Exit() override;

    engine::Ref<SwimmingPoolZone> swimmingPoolZone;

private:
    void TryGetNextSwimmingCircle();
    engine::Connection arrived_;
};

}  // namespace SwimmingPooller

namespace Golfer {

// The golf site is the level area's own, unless the template names one.
class GolfWorkerState : public WorkerState {
public:
    template <class R>
    static void Reflect(R& r) {
        WorkerState::Reflect(r);
        r.Inject(&GolfWorkerState::LevelParent).Field("golfZone", &GolfWorkerState::golfZone);
    }

    IProvider<LevelInstanceParent>* LevelParent = nullptr;
    engine::Ref<GolfZone> golfZone;

protected:
    GolfZone* Zone() const;
    // The first ball ready for a nozzle, track by track in the site's order.
    GolfBall* FirstBall() const;
};

class WaitForBalls : public GolfWorkerState {
public:
    void Enter() override;

private:
    engine::Routine WaitForGolfBalls();
};

class PickUpBalls : public GolfWorkerState {
public:
    void Enter() override;
    void Exit() override;

private:
    void TryGetNextBall();
    engine::Connection arrived_;
};

}  // namespace Golfer

namespace Garden {

// Works the first group of bushes on show. A garden with no group on show yet has nothing to cut: the
// worker waits at its place and keeps looking.
class GardenWorkerState : public WorkerState {
public:
    template <class R>
    static void Reflect(R& r) {
        WorkerState::Reflect(r);
        r.Field("gardenBushParents", &GardenWorkerState::gardenBushParents);
    }
    void Enter() override;

    std::vector<engine::Ref<GardenBushParent>> gardenBushParents;
    engine::Ref<GardenBushParent> gardenBushParent;

protected:
    void TakeActiveGroup();
    bool HaveOldBushes() const;
};

class WaitOldBushes : public GardenWorkerState {
public:
    template <class R>
    static void Reflect(R& r) {
        GardenWorkerState::Reflect(r);
        r.Field("waitingPlace", &WaitOldBushes::waitingPlace);
    }
    void Enter() override;

    engine::Ref<engine::GameObject> waitingPlace;

private:
    engine::Routine WaitRoutine();
};

class CutOldBushes : public GardenWorkerState {
public:
    void FindReferences() override;
    void Enter() override;
    void Exit() override;

    engine::Ref<GardenBush> currentBush;

private:
    void TryGetNextBush();
    bool BushOld() const;
    engine::Routine GoAndCutRoutine();
    engine::Ref<UnitRotation> unitRotation;
};

}  // namespace Garden
}  // namespace game
