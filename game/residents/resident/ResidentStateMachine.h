#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/foundation/states/SimpleStateMachine.h"
#include "game/foundation/states/State.h"
#include "game/residents/activity/AActivityPoint.h"
#include "game/residents/activity/ActivityWaitingLine.h"
#include "game/residents/resident/ResidentEmotions.h"
#include "game/residents/resident/ResidentLinks.h"
#include "game/residents/resident/ResidentParts.h"
#include "engine/core/UniqueName.h"

#include <string>
#include <typeindex>

namespace engine {
class NavMeshAgent;
}

namespace game {

class ResidentStateMachine;

// Base of every resident state: a component on a child object of the resident, on exactly while active.
class ResidentState : public TypedState<ResidentState, ResidentStateMachine> {
public:
    ResidentLinks* links() const;
    ResidentData* data() const;
    ResidentAnimator* animator() const;
    ResidentEmotions* emotions() const;
    ResidentEquipment* equipment() const;
    engine::NavMeshAgent* agent() const;
    IActivityPoint* currentActivity() const;
    // The resident's lifetime ends it (its object alone without one). Once per resident.
    void DestroySelf();
    // On the mesh and still, or (given a reach) within it of its destination.
    bool AgentArrived(float orWithin = 0) const;
    static constexpr float kNearEnough = 0.1f;
};

// The resident: its parts, and the states it moves through from its spawn to its exit. The activity
// states are picked by the runtime class of the point it is sent to.
class ResidentStateMachine : public SimpleStateMachine<ResidentState> {
public:
    template <class R>
    static void Reflect(R& r) {
        SimpleStateMachine::Reflect(r);
        r.Field("links", &ResidentStateMachine::links)
            .Field("data", &ResidentStateMachine::data)
            .Field("animator", &ResidentStateMachine::animator)
            .Field("emotions", &ResidentStateMachine::emotions)
            .Field("equipment", &ResidentStateMachine::equipment)
            .Field("agent", &ResidentStateMachine::agent);
    }

    void Awake() override;

    // ActivityState of the point's class; a template without one is logged and the resident leaves.
    void EnterActivity(IActivityPoint& point);
    bool TryEnterGoto(IActivityPoint& point);
    bool TryEnterLeave(IActivityPoint& point);

    engine::Ref<ResidentLinks> links;
    engine::Ref<ResidentData> data;
    engine::Ref<ResidentAnimator> animator;
    engine::Ref<ResidentEmotions> emotions;
    engine::Ref<ResidentEquipment> equipment;
    engine::Ref<engine::NavMeshAgent> agent;
    bool destroying = false;
};

// What a point class brings to the resident: how to enter its activity, walking and leaving states.
// A site adds a point class and registers it with ResidentPointKindRegistration<Point>.
struct ResidentPointKind {
    bool (*enterActivity)(ResidentStateMachine&) = nullptr;
    bool (*tryEnterGoto)(ResidentStateMachine&) = nullptr;
    bool (*tryEnterLeave)(ResidentStateMachine&) = nullptr;
};
void RegisterResidentPointKind(std::type_index point, ResidentPointKind kind);
const ResidentPointKind* FindResidentPointKind(std::type_index point);

template <class TState>
bool EnterIfExists(ResidentStateMachine& machine) {
    if (!machine.StateExists<TState>()) return false;
    machine.Enter<TState>();
    return true;
}

// Doing the activity of points of class T.
template <class T>
class ActivityState : public ResidentState {
public:
    T* activity() const { return dynamic_cast<T*>(currentActivity()); }

protected:
    void SetEquipmentActive(bool active) {
        if (auto* e = equipment()) e->SetActive(std::type_index(typeid(*this)), active);
    }
};

class AfterSpawn : public ResidentState {
public:
    template <class R>
    static void Reflect(R&) {}
    void Enter() override;
};

// Walking to the current point.
class GoTo : public ResidentState {
public:
    template <class R>
    static void Reflect(R&) {}
    void Enter() override;
    void Update() override;
    virtual void HasArrived();
};

// Walking to a point of class T, with this state's props shown.
template <class T>
class GoToKind : public GoTo {
public:
    void Enter() override {
        GoTo::Enter();
        if (auto* e = equipment()) e->SetActive(std::type_index(typeid(*this)), true);
    }
    void Exit() override {
        if (auto* e = equipment()) e->SetActive(std::type_index(typeid(*this)), false);
    }
};

class GoToGolf : public GoToKind<GolfActivityPoint> {
public:
    template <class R>
    static void Reflect(R&) {}
};

// Carries its bag with its own walk.
class GoToGarbage : public GoToKind<GarbageActivityPoint> {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("animatorController", &GoToGarbage::animatorController);
    }
    void Enter() override;
    void Exit() override;
    std::string animatorController;
};

// Done with the point: released, and on the way out.
class AfterActivity : public ResidentState {
public:
    template <class R>
    static void Reflect(R&) {}
    void Enter() override;
};

// Walking to an exit that serves the point the resident was made for; gone on arrival. Without such an
// exit the resident is logged and ends where it stands.
class Leave : public ResidentState {
public:
    template <class R>
    static void Reflect(R&) {}
    void Enter() override;
    void Update() override;
};

// Leaving from a point of class T, with its own walk and props.
template <class T>
class LeaveKind : public Leave {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("leavingAnimator", &LeaveKind::leavingAnimator);
    }
    void Enter() override {
        if (auto* e = equipment()) e->SetActive(std::type_index(typeid(*this)), true);
        if (auto* a = animator()) a->SetAnimatorController(leavingAnimator);
        Leave::Enter();
    }
    void Exit() override {
        if (auto* e = equipment()) e->SetActive(std::type_index(typeid(*this)), false);
        if (auto* a = animator()) a->SetAnimatorController("");
    }
    std::string leavingAnimator;
};

class GarbageActivity : public ActivityState<GarbageActivityPoint> {
public:
    template <class R>
    static void Reflect(R&) {}
    void Enter() override;
};

// Plays balls from the tee, complaining while there are none.
class GolfActivity : public ActivityState<GolfActivityPoint> {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("preferredBallCount", &GolfActivity::preferredBallCount)
            .Field("delayBetweenNegativeEmotions", &GolfActivity::delayBetweenNegativeEmotions)
            .Field("delayBeforeBall", &GolfActivity::delayBeforeBall)
            .Field("delayAfterBall", &GolfActivity::delayAfterBall)
            .Field("golfAnimator", &GolfActivity::golfAnimator)
            .Field("idleAnimator", &GolfActivity::idleAnimator);
    }
    void Enter() override;
    void Exit() override;

    int preferredBallCount = 3;
    float delayBetweenNegativeEmotions = 2;
    float delayBeforeBall = 1;
    float delayAfterBall = 1;
    std::string golfAnimator;
    std::string idleAnimator;

private:
    engine::Routine Play();
    engine::RoutineHandle routine_;
};

// Looks about the spot for a while, turning to a new heading now and then.
class TestActivity : public ActivityState<TestActivityPoint> {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("timeInActivity", &TestActivity::timeInActivity)
            .Field("rotationTimeRange", &TestActivity::rotationTimeRange)
            .Field("animatorController", &TestActivity::animatorController);
    }
    void Enter() override;
    void Update() override;
    void Exit() override;

    float timeInActivity = 15;
    engine::Vector2 rotationTimeRange{1, 3};
    std::string animatorController;
    float nextTick = -1;
    float exitTime = -1;
};

// Queueing in a waiting line: each tick it walks to its place, and the head, once the point behind the
// line is free, claims it and walks there. Those standing show impatience now and then.
class WaitingLine : public ActivityState<ActivityWaitingLine> {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("animatorController", &WaitingLine::animatorController)
            .Field("tickEvery", &WaitingLine::tickEvery)
            .Field("delayBeforeEmotions", &WaitingLine::delayBeforeEmotions)
            .Field("delayBetweenEmotion", &WaitingLine::delayBetweenEmotion)
            .Field("rotateTowardsActivitySpeed", &WaitingLine::rotateTowardsActivitySpeed);
    }
    void Enter() override;
    void Update() override;

    std::string animatorController;
    float tickEvery = 0.25f;
    float delayBeforeEmotions = 3;
    float delayBetweenEmotion = 2.5f;
    float rotateTowardsActivitySpeed = 14;

private:
    engine::Routine Wait();
    engine::Routine Emotions();
    void TurnTowardsActivity();
    engine::RoutineHandle emotionsRoutine;
};

// Props by the state class that shows them.
template <class TState>
class ActivityEquipmentFor : public ActivityEquipment {
public:
    template <class R>
    static void Reflect(R&) {}
    std::type_index AssociatedState() const override { return std::type_index(typeid(TState)); }
};
class GoToGolfEquipment : public ActivityEquipmentFor<GoToGolf> {};
class GolfEquipment : public ActivityEquipmentFor<GolfActivity> {};
class GoToGarbageEquipment : public ActivityEquipmentFor<GoToGarbage> {};
class GarbageEquipment : public ActivityEquipmentFor<GarbageActivity> {};

// Registers a point class's states: ActivityState<T>, and GoTo/Leave kinds when the template has them.
template <class T>
struct ResidentPointKindRegistration {
    ResidentPointKindRegistration() {
        RegisterResidentPointKind(std::type_index(typeid(T)),
                                  {&EnterIfExists<ActivityState<T>>, &EnterIfExists<GoToKind<T>>,
                                   &EnterIfExists<LeaveKind<T>>});
    }
};

}  // namespace game
