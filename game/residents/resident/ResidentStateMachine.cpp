/*
 * Moves a resident from its spawn to an exit by switching between states that share the machine's
 * references to its parts. AfterSpawn makes the target the current point, then enters a walking
 * state, or the queue at once if the target is a waiting line. On arrival the point's runtime
 * class picks the activity through a map filled by static registrations. Activities end in
 * AfterActivity, which releases the point and hands over to a leaving state, and that one removes
 * the resident at the exit. States read the point from ResidentData, so it has to be set before a
 * state that needs it is entered.
 */
#include "game/residents/resident/ResidentStateMachine.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/di/TypeName.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/foundation/tools/NavMeshAgentExtension.h"
#include "game/residents/activity/ResidentsLifetime.h"
#include "game/residents/activity/SpawnPoints.h"

#include <algorithm>
#include <unordered_map>

namespace game {

using engine::Vector3;

static const engine::ComponentRegistration<ResidentStateMachine> STOREYLINE_UNIQUE_NAME(machineRegistration)("ResidentStateMachine");
static const engine::ComponentRegistration<AfterSpawn> STOREYLINE_UNIQUE_NAME(afterSpawnRegistration)("AfterSpawn");
static const engine::ComponentRegistration<GoTo> STOREYLINE_UNIQUE_NAME(goToRegistration)("GoTo");
static const engine::ComponentRegistration<GoToGolf> STOREYLINE_UNIQUE_NAME(goToGolfRegistration)("GoToGolf");
static const engine::ComponentRegistration<GoToGarbage> STOREYLINE_UNIQUE_NAME(goToGarbageRegistration)("GoToGarbage");
static const engine::ComponentRegistration<AfterActivity> STOREYLINE_UNIQUE_NAME(afterActivityRegistration)("AfterActivity");
static const engine::ComponentRegistration<Leave> STOREYLINE_UNIQUE_NAME(leaveRegistration)("Leave");
static const engine::ComponentRegistration<GarbageActivity> STOREYLINE_UNIQUE_NAME(garbageRegistration)("GarbageActivity");
static const engine::ComponentRegistration<GolfActivity> STOREYLINE_UNIQUE_NAME(golfRegistration)("GolfActivity");
static const engine::ComponentRegistration<TestActivity> STOREYLINE_UNIQUE_NAME(testRegistration)("TestActivity");
static const engine::ComponentRegistration<WaitingLine> STOREYLINE_UNIQUE_NAME(waitingLineRegistration)("WaitingLine");
static const engine::ComponentRegistration<GoToGolfEquipment> STOREYLINE_UNIQUE_NAME(goToGolfEquipmentRegistration)("GoToGolfEquipment");
static const engine::ComponentRegistration<GolfEquipment> STOREYLINE_UNIQUE_NAME(golfEquipmentRegistration)("GolfEquipment");
static const engine::ComponentRegistration<GoToGarbageEquipment> STOREYLINE_UNIQUE_NAME(goToGarbageEquipmentRegistration)(
    "GoToGarbageEquipment");
static const engine::ComponentRegistration<GarbageEquipment> STOREYLINE_UNIQUE_NAME(garbageEquipmentRegistration)("GarbageEquipment");

// These objects fill the map during static initialization. They store function pointers, and
// whether a given resident has the matching state is checked when the pointer is called.
static const ResidentPointKindRegistration<TestActivityPoint> STOREYLINE_UNIQUE_NAME(testKind);
static const ResidentPointKindRegistration<GarbageActivityPoint> STOREYLINE_UNIQUE_NAME(garbageKind);
static const ResidentPointKindRegistration<GolfActivityPoint> STOREYLINE_UNIQUE_NAME(golfKind);
static const ResidentPointKindRegistration<ActivityWaitingLine> STOREYLINE_UNIQUE_NAME(waitingLineKind);

namespace {

// A function-local static is built on first use, so registrations from other source files work
// whatever order their static objects are initialized in.
std::unordered_map<std::type_index, ResidentPointKind>& PointKinds() {
    static std::unordered_map<std::type_index, ResidentPointKind> kinds;
    return kinds;
}

}  // namespace

// Registering the same point class again replaces its earlier entry.
void RegisterResidentPointKind(std::type_index point, ResidentPointKind kind) { PointKinds()[point] = kind; }

// The lookup matches the exact class, so a class derived from a registered point needs its own
// registration. The pointer stays valid when more kinds are added, since unordered_map does not
// move its elements.
const ResidentPointKind* FindResidentPointKind(std::type_index point) {
    auto it = PointKinds().find(point);
    return it == PointKinds().end() ? nullptr : &it->second;
}

// --- the machine

void ResidentStateMachine::Awake() {
    auto& go = gameObject();
    // References already set are kept; the lookup on the resident's own object fills in the empty
    // ones.
    if (!links) links = go.GetComponent<ResidentLinks>();
    if (!data) data = go.GetComponent<ResidentData>();
    if (!animator) animator = go.GetComponent<ResidentAnimator>();
    if (!emotions) emotions = go.GetComponent<ResidentEmotions>();
    if (!equipment) equipment = go.GetComponent<ResidentEquipment>();
    if (!agent) agent = go.GetComponent<engine::NavMeshAgent>();
    // Runs last, so whatever the base does here already finds the parts in place.
    SimpleStateMachine::Awake();
}

void ResidentStateMachine::EnterActivity(IActivityPoint& point) {
    // typeid on the reference gives the point's runtime class, not IActivityPoint. The fallback
    // below covers both an unregistered class and a resident without the matching state.
    const ResidentPointKind* kind = FindResidentPointKind(std::type_index(typeid(point)));
    if (kind && kind->enterActivity(*this)) return;
    engine::Log::Error("Resident \"{}\" has no activity state for {}; it leaves", gameObject().name(),
                       engine::di::ShortTypeName(typeid(point)));
    Enter<AfterActivity>();
}

// False means that nothing was entered, and the caller has to choose a state itself; AfterSpawn
// then takes the plain GoTo.
bool ResidentStateMachine::TryEnterGoto(IActivityPoint& point) {
    const ResidentPointKind* kind = FindResidentPointKind(std::type_index(typeid(point)));
    return kind && kind->tryEnterGoto(*this);
}

bool ResidentStateMachine::TryEnterLeave(IActivityPoint& point) {
    const ResidentPointKind* kind = FindResidentPointKind(std::type_index(typeid(point)));
    return kind && kind->tryEnterLeave(*this);
}

// --- the state base

ResidentLinks* ResidentState::links() const { return stateMachine ? stateMachine->links.Get() : nullptr; }
ResidentData* ResidentState::data() const { return stateMachine ? stateMachine->data.Get() : nullptr; }
ResidentAnimator* ResidentState::animator() const { return stateMachine ? stateMachine->animator.Get() : nullptr; }
ResidentEmotions* ResidentState::emotions() const { return stateMachine ? stateMachine->emotions.Get() : nullptr; }
ResidentEquipment* ResidentState::equipment() const {
    return stateMachine ? stateMachine->equipment.Get() : nullptr;
}
engine::NavMeshAgent* ResidentState::agent() const { return stateMachine ? stateMachine->agent.Get() : nullptr; }

// Null between points as well as without data, so the walking states can use it as their test for
// a lost point.
IActivityPoint* ResidentState::currentActivity() const {
    auto* d = data();
    return d ? d->CurrentActivity.Item() : nullptr;
}

void ResidentState::DestroySelf() {
    if (!stateMachine || stateMachine->destroying) return;
    // Set before the lifetime is called, so a repeated call, say from the next Update of Leave,
    // returns at the check above.
    stateMachine->destroying = true;
    auto* l = links();
    if (l && l->ResidentsLifetime) return l->ResidentsLifetime->Destroy(*l);
    engine::Destroy(&stateMachine->gameObject());
}

bool ResidentState::AgentArrived(float orWithin) const {
    auto* a = agent();
    // Without an agent there is nothing to wait for, so it counts as arrived. With a reach of 0.1,
    // an agent 0.08 from its destination has arrived even if HasArrived says no; a reach of 0
    // skips the distance test.
    if (!a) return true;
    if (NavMeshAgentExtension::HasArrived(*a)) return true;
    return orWithin > 0 && glm::distance(a->transform().position(), a->destination()) <= orWithin;
}

// --- the core states

void AfterSpawn::Enter() {
    auto* l = links();
    IActivityPoint* target = l ? l->TargetActivity.Item() : nullptr;
    if (!target) {
        engine::Log::Error("Resident \"{}\" was made for no point; it is removed", stateMachine->gameObject().name());
        DestroySelf();
        return;
    }
    // The states entered below find their point through this, so it comes before any change of
    // state.
    data()->CurrentActivity.SetItem(target);
    target->AssignResident(*l);
    // A waiting line has no walking state before it: WaitingLine itself sends the resident to its
    // place in the row.
    if (typeid(*target) == typeid(ActivityWaitingLine)) return stateMachine->EnterActivity(*target);
    if (!stateMachine->TryEnterGoto(*target)) stateMachine->Enter<GoTo>();
}

void GoTo::Enter() {
    auto* a = agent();
    IActivityPoint* point = currentActivity();
    if (!a || !point) return stateMachine->Enter<AfterActivity>();
    // The agent is put where the resident's body stands before it gets a destination, so the walk
    // starts from there.
    a->Warp(stateMachine->transform().position());
    a->SetDestination(point->Position());
}

void GoTo::Update() {
    // The point can go while the resident is on its way, so it is checked each frame before
    // arrival is.
    if (!currentActivity()) return stateMachine->Enter<AfterActivity>();
    if (AgentArrived()) HasArrived();
}

void GoTo::HasArrived() {
    if (IActivityPoint* point = currentActivity()) stateMachine->EnterActivity(*point);
}

void GoToGarbage::Enter() {
    GoToKind::Enter();
    if (auto* a = animator()) a->SetAnimatorController(animatorController);
}

// Undoes Enter: the base hides the props, then the controller is handed back so the next state
// does not inherit this walk.
void GoToGarbage::Exit() {
    GoToKind::Exit();
    if (auto* a = animator()) a->SetAnimatorController("");
}

void AfterActivity::Enter() {
    IActivityPoint* point = currentActivity();
    // The leaving state is looked up while the point is still known, and the result is kept
    // because the reference is cleared before the plain Leave is chosen. Leave does not need the
    // current point, as it picks its exit by TargetActivity.
    bool entered = point && stateMachine->TryEnterLeave(*point);
    if (point) point->RemoveResident(*links());
    data()->CurrentActivity.SetItem(nullptr);
    if (!entered) stateMachine->Enter<Leave>();
}

void Leave::Enter() {
    auto* l = links();
    IActivityPoint* target = l ? l->TargetActivity.Item() : nullptr;
    // The exit is chosen by the target given at spawn, not by the current point. For a resident
    // that queued, the target was the line while the current point became the one behind it.
    engine::Transform* exit = l && l->ExitPoints ? l->ExitPoints->GetRandomExitPoint(target) : nullptr;
    auto* a = agent();
    if (!exit || !a) {
        engine::Log::Error("Resident \"{}\" has no exit point to leave by; it is removed where it stands",
                           stateMachine->gameObject().name());
        DestroySelf();
        return;
    }
    a->SetDestination(exit->position());
}

void Leave::Update() {
    // Others leaving by the same exit keep one another off its very spot (each steers clear of the rest),
    // so a crowd there would press round it for good; one that has reached it goes.
    // Without a path its destination may still be the point it came from.
    constexpr float kAtTheExit = 1.0f;
    auto* a = agent();
    // With a path, a resident 0.8 from the exit is removed. Without one the reach is 0, so
    // HasArrived alone decides.
    if (AgentArrived(a && a->hasPath() ? kAtTheExit : 0)) DestroySelf();
}

// The whole activity happens within Enter, which moves straight on to AfterActivity; there is
// nothing to do per frame.
void GarbageActivity::Enter() {
    if (auto* point = activity()) point->TryDepositBag();
    if (auto* e = emotions()) e->CreateEmotion(EmotionType::Positive);
    stateMachine->Enter<AfterActivity>();
}

void GolfActivity::Enter() {
    if (auto* point = activity())
        stateMachine->transform().SetRotation(point->transform().rotation());
    SetEquipmentActive(true);
    // The handle is kept so that Exit can stop the play if the state is left partway.
    routine_ = StartCoroutine(Play());
}

void GolfActivity::Exit() {
    routine_.Stop();
    SetEquipmentActive(false);
    if (auto* a = animator()) a->SetAnimatorController("");
}

engine::Routine GolfActivity::Play() {
    auto setController = [this](const std::string& c) {
        if (auto* a = animator()) a->SetAnimatorController(c);
    };
    setController(idleAnimator);
    // The point is fetched anew after each wait because it may be gone by then. With the default
    // delay of 2, balls that turn up after 5 seconds are noticed at the check at 6, after
    // complaints at 0, 2 and 4.
    while (activity() && !activity()->BallsAvailable()) {
        if (auto* e = emotions()) e->CreateEmotion(EmotionType::Negative);
        co_await engine::WaitForSeconds{delayBetweenNegativeEmotions};
    }
    setController(golfAnimator);
    if (auto* e = emotions()) e->CreateEmotion(EmotionType::Positive);
    // With the defaults, three balls take 1 second before and 1 after each hit, 6 seconds in all,
    // and the fourth pass ends the loop. If the balls run out sooner, the resident idles for
    // delayAfterBall and stops.
    for (int counter = 0;; ++counter) {
        GolfActivityPoint* point = activity();
        if (!point || counter >= preferredBallCount) break;
        if (!point->TryNewBall()) {
            setController(idleAnimator);
            co_await engine::WaitForSeconds{delayAfterBall};
            break;
        }
        co_await engine::WaitForSeconds{delayBeforeBall};
        if (auto* p = activity()) p->TryHitBall();
        co_await engine::WaitForSeconds{delayAfterBall};
    }
    stateMachine->Enter<AfterActivity>();
}

void TestActivity::Enter() {
    float now = engine::Time::time();
    // Both times are absolute. Entered at 100 with the defaults, the resident leaves after 115 and
    // first turns between 101 and 103.
    nextTick = now + engine::Random::Range(rotationTimeRange.x, rotationTimeRange.y);
    exitTime = now + timeInActivity;
    if (auto* a = animator()) a->SetAnimatorController(animatorController);
}

void TestActivity::Update() {
    float now = engine::Time::time();
    // Checked before the turn, so a resident whose time is up leaves without turning once more.
    if (now > exitTime) return stateMachine->Enter<AfterActivity>();
    if (now > nextTick) {
        stateMachine->transform().SetRotation(
            engine::math::AngleAxis(engine::Random::Range(0.0f, 360.0f), engine::Vector3(0, 1, 0)));
        nextTick = now + engine::Random::Range(rotationTimeRange.x, rotationTimeRange.y);
    }
}

void TestActivity::Exit() {
    if (auto* a = animator()) a->SetAnimatorController("");
}

// --- the waiting line

void WaitingLine::Enter() {
    if (auto* a = agent()) a->Warp(stateMachine->transform().position());
    // Wait starts the emotions when this handle is not running, so a new stay begins with an empty
    // one.
    emotionsRoutine = {};
    StartCoroutine(Wait());
}

void WaitingLine::TurnTowardsActivity() {
    auto* line = activity();
    auto* parent = line ? line->ParentActivity() : nullptr;
    if (!parent) return;
    // The test below takes the absolute dot product because a quaternion and its negative are the
    // same rotation. Its limit of 0.99999 leaves about half a degree between the two.
    engine::Transform& body = stateMachine->transform();
    // Turned already: a rotation touches every part of the resident, so it is spared.
    if (std::abs(glm::dot(body.rotation(), parent->transform().rotation())) > 0.99999f) return;
    // The share of the remaining turn made in this call. At speed 14 and a frame of 0.02 seconds
    // it is 0.28; frames longer than about 0.07 seconds are clamped to 1, which finishes the turn
    // without overshooting.
    float t = std::clamp(rotateTowardsActivitySpeed * engine::Time::deltaTime(), 0.0f, 1.0f);
    body.SetRotation(glm::slerp(body.rotation(), parent->transform().rotation(), t));
}

void WaitingLine::Update() {
    // Left empty while the resident walks to its place, which selects the template's own
    // controller; the waiting one is used once it stands there.
    std::string wanted;
    if (AgentArrived(kNearEnough)) {
        wanted = animatorController;
        TurnTowardsActivity();
    }
    // Writing the controller already playing changes nothing, so the walk is not restarted each frame.
    if (auto* a = animator()) a->SetAnimatorController(wanted);
}

engine::Routine WaitingLine::Emotions() {
    // Both delays pass before the first emotion: 3 + 2.5 = 5.5 seconds with the defaults, then one
    // every 2.5. The loop has no end of its own; Wait stops it when the resident's turn comes.
    co_await engine::WaitForSeconds{delayBeforeEmotions};
    for (;;) {
        co_await engine::WaitForSeconds{delayBetweenEmotion};
        auto* line = activity();
        if (auto* e = emotions()) e->CreateEmotion(line ? line->NegativeEmotionType : EmotionType::Negative);
    }
}

engine::Routine WaitingLine::Wait() {
    ActivityWaitingLine* line = activity();
    if (!line || !line->ParentActivity()) {
        stateMachine->Enter<AfterActivity>();
        co_return;
    }
    // The line may be destroyed during a wait, so each pass gets it anew from this reference
    // instead of trusting the raw pointer.
    engine::Ref<ActivityWaitingLine> lineRef(line);
    // Remembered now, so the same props can be hidden later even if the line is gone by then.
    std::type_index parentType = line->ActivityType();
    if (auto* e = equipment()) e->SetActive(parentType, true);
    for (;;) {
        line = lineRef.Get();
        AActivityPoint* parent = line ? line->ParentActivity() : nullptr;
        if (!parent) {
            stateMachine->Enter<AfterActivity>();
            co_return;
        }
        auto* l = links();
        auto* a = agent();
        if (line->ShouldSwitch(*l)) {
            emotionsRoutine.Stop();
            TurnTowardsActivity();
            engine::Ref<AActivityPoint> parentRef(parent);
            if (a) a->SetDestination(parent->Position());
            // The parent is claimed before the walk, and the place in the line is given up after
            // it, so the resident holds both on the way.
            parent->AssignResident(*l);
            // The head already stands at the parent's place; one pushed a little off it by those behind can
            // stall short of it for good, so within the agent's own radius counts as there.
            // A named wait: g++ 12 destroys a capturing temporary of a co_await twice.
            engine::WaitUntil there{[this, parentRef] {
                // A lost parent or agent also ends the wait, which might otherwise go on for good;
                // the parent is checked again afterwards. With a radius of 0.5, stalling 0.4 away
                // counts as there, and a tiny radius is raised to 0.1.
                auto* ag = agent();
                auto* p = parentRef.Get();
                return AgentArrived() || !p || !ag ||
                       glm::distance(ag->transform().position(), p->Position()) <= std::max(ag->radius, 0.1f);
            }};
            co_await there;
            if (auto* e = equipment()) e->SetActive(parentType, false);
            if (auto* still = lineRef.Get()) still->RemoveResident(*l);
            parent = parentRef.Get();
            if (!parent) {
                stateMachine->Enter<AfterActivity>();
                co_return;
            }
            // The activity state looks up its point here, so the line has to be replaced by the
            // parent before EnterActivity.
            data()->CurrentActivity.SetItem(parent);
            if (auto* an = animator()) an->SetAnimatorController("");
            stateMachine->EnterActivity(*parent);
            co_return;
        }
        // Planning the same place again would only cost a path search: a place changes when the row
        // moves up.
        Vector3 place = line->ResidentTarget(*l);
        // Differences up to 0.01 count as the same place. An agent without a path is sent again
        // even if the place has not changed.
        if (a && (!a->hasPath() || glm::distance(a->destination(), place) > 0.01f)) a->SetDestination(place);
        if (AgentArrived(kNearEnough)) {
            TurnTowardsActivity();
            // Started once and left running when the row moves up, so a step forward does not
            // restart the delays.
            if (!emotionsRoutine.running()) emotionsRoutine = StartCoroutine(Emotions());
        }
        co_await engine::WaitForSeconds{tickEvery};
    }
}

}  // namespace game
