/*
 * Plays one resident's pool visit as a single coroutine. Enter lays the resident on its sunbed and
 * starts Visit, which runs the steps in order and ends in AfterActivity on every path; Exit stops
 * the routine and clears its props. Callbacks feed the coroutine from outside: the arriving ring
 * sets circleEquipped_, and the finished nav link switches to the swimming controller. Ring, spot
 * and activity point can disappear during a wait, so they are looked up again afterwards.
 */
#include "game/activities/pool/SwimmingPoolActivity.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshLinkMover.h"
#include "game/activities/pool/SwimmingCircle.h"
#include "game/activities/pool/SwimmingPoints.h"
#include "game/animations/MoveUpDownAnimation.h"

namespace game {

static const engine::ComponentRegistration<SwimmingPoolActivity> STOREYLINE_UNIQUE_NAME(stateRegistration)("SwimmingPoolActivity");
static const engine::ComponentRegistration<SwimmingPoolEquipment> STOREYLINE_UNIQUE_NAME(equipmentRegistration)("SwimmingPoolEquipment");
static const ResidentPointKindRegistration<SwimmingPoolActivityPoint> STOREYLINE_UNIQUE_NAME(pointKind);

namespace {
// Game seconds a swimmer walks to its spot in the water, or out of it, before it is taken on.
constexpr float kReachSeconds = 20;
}  // namespace

// The mover is looked for on the resident's own object, through the state machine, and stays null
// when there is none.
void SwimmingPoolActivity::FindReferences() {
    ActivityState::FindReferences();
    if (stateMachine) agentLinkMover_ = stateMachine->gameObject().GetComponentInChildren<engine::NavMeshLinkMover>(true);
}

void SwimmingPoolActivity::SetController(const std::string& controller) {
    if (auto* a = animator()) a->SetAnimatorController(controller);
}

void SwimmingPoolActivity::Trigger(const char* parameter) {
    // The strokes belong to the swimming controller; the template's own has no such triggers.
    if (swimmingAnimator.empty()) return;
    auto* a = animator();
    if (auto* engineAnimator = a ? a->animator.Get() : nullptr) engineAnimator->SetTrigger(parameter);
}

// Moves the resident, whose transform is the state machine's.
void SwimmingPoolActivity::Place(const engine::Vector3& at) { stateMachine->transform().SetPosition(at); }

// The body is moved before the agent is switched on, so the agent starts where the resident
// already stands.
void SwimmingPoolActivity::EnableAgentAt(const engine::Vector3& at) {
    Place(at);
    if (auto* a = agent()) {
        a->SetEnabled(true);
        a->Warp(at);
    }
}

void SwimmingPoolActivity::Enter() {
    auto* point = activity();
    if (!point) return stateMachine->Enter<AfterActivity>();
    // The agent is off while the body is placed by hand; Visit turns it on again when the resident
    // gets up.
    if (auto* a = agent()) a->SetEnabled(false);
    engine::Transform& lying = point->LyingTransform();
    Place(lying.position());
    // Position comes from the lying transform, but the facing from the point itself.
    stateMachine->transform().SetRotation(point->transform().rotation());
    // Left true from an earlier visit, this would end the wait for the ring before the new one
    // arrives.
    circleEquipped_ = false;
    routine_ = StartCoroutine(Visit());
}

void SwimmingPoolActivity::Exit() {
    routine_.Stop();
    linkFinished_.Disconnect();
    // The visit can be cut short while floating, before Visit itself stops the bobbing.
    if (auto* bob = moveUpDownAnimation.Get()) bob->StopAnimation();
    SetEquipmentActive(false);
    SetController("");
}

// For use once a ring is held: leaving directly would skip dropping it.
void SwimmingPoolActivity::GiveUp() {
    if (auto* circle = swimmingCircle_.Get()) circle->Drop();
    SetEquipmentActive(false);
    stateMachine->Enter<AfterActivity>();
}

// Each early end enters AfterActivity and then returns at once, so no later step acts on a
// resident that has left.
engine::Routine SwimmingPoolActivity::Visit() {
    // 1. On the sunbed.
    SetController(lyingAnimator);
    co_await engine::WaitForSeconds{delayBetweenEmotions};
    if (auto* e = emotions()) e->CreateEmotion(EmotionType::Positive);
    // With the defaults the resident lies for 3 to 5 seconds: 1 before the emotion, then 2 to 4.
    co_await engine::WaitForSeconds{engine::Random::Range(lyingRange.x, lyingRange.y)};

    // 2. No ring: a few complaints, one a while; a ring coming back ends them.
    while (activity() && !activity()->SwimmingCirclesAvailable() && takeCircleAttempts > 0) {
        if (auto* e = emotions()) e->CreateEmotion(EmotionType::Negative);
        --takeCircleAttempts;
        // From a count of 5 and a delay of 1 second, this gives up to five complaints over five
        // seconds; the ring check is repeated after each.
        co_await engine::WaitForSeconds{delayBetweenEmotions};
    }

    // 3. Up from the sunbed.
    SetController(idleAnimator);
    SwimmingPoolActivityPoint* point = activity();
    if (!point) {
        stateMachine->Enter<AfterActivity>();
        co_return;
    }
    EnableAgentAt(point->transform().position());
    // The loop above ends either because a ring came back or because the attempts ran out; this
    // tells the two apart.
    if (!point->SwimmingCirclesAvailable()) {
        stateMachine->Enter<AfterActivity>();
        co_return;
    }

    // 4. A ring flies over.
    auto* carrier = swimmingCircleInitial.Get();
    // Without a carrier object the ring flies to the resident itself.
    engine::Transform& carrierTransform = carrier ? carrier->transform() : stateMachine->transform();
    swimmingCircle_ = engine::Ref<SwimmingCircle>(point->TryTakeSwimmingCircle(carrierTransform, [this] {
        SetEquipmentActive(true);
        circleEquipped_ = true;
    }));
    // Taking a ring can still fail after the availability check, and then there is nothing to
    // drop.
    if (!swimmingCircle_) {
        stateMachine->Enter<AfterActivity>();
        co_return;
    }
    // Also ends when the ring disappears in flight; waiting for the callback alone would then hold
    // the visit forever.
    co_await engine::WaitUntil{[this] { return circleEquipped_ || !swimmingCircle_; }};
    point = activity();
    if (!swimmingCircle_ || !point) {
        SetEquipmentActive(false);
        stateMachine->Enter<AfterActivity>();
        co_return;
    }

    // 5. Into the water, to a free spot.
    SwimmingEnterPoint* spot = point->SwimmingPoint();
    if (!spot) {
        GiveUp();
        co_return;
    }
    // Nothing is awaited between picking the spot and occupying it, so another visit's routine
    // cannot run in between and pick the same one.
    spot->Occupie();
    // The reference notices if the spot is destroyed during the waits; the raw pointer would not.
    engine::Ref<SwimmingEnterPoint> spotRef(spot);
    SetController("");
    if (agentLinkMover_)
        linkFinished_ = agentLinkMover_->LinkingFinished.Subscribe([this] {
            // Only the first link counts, the one into the water; a later one must not switch the
            // controller again.
            linkFinished_.Disconnect();
            SetController(swimmingAnimator);
        });
    if (auto* a = agent()) a->SetDestination(spot->transform().position());
    {
        // A swimmer the way into the water does not take (the link is missed) would hold its ring and its
        // spot for good, and the pool would see no ring again: after a while it is put on its spot.
        const float since = engine::Time::time();
        // Passes on arrival or after the limit: started at time 100, it gives up once the clock is
        // past 120.
        co_await engine::WaitUntil{
            [this, since] { return AgentArrived() || engine::Time::time() - since > kReachSeconds; }};
        if (!AgentArrived())
            engine::Log::Warning("Swimming pool: a resident did not reach its spot in the water; it is put there");
    }
    // After a timeout the link could still finish later and change the controller while the
    // resident floats.
    linkFinished_.Disconnect();
    spot = spotRef.Get();
    if (!spot) {
        GiveUp();
        co_return;
    }

    // 6. Floating.
    if (carrier)
        if (auto* chill = swimmingCircleWhileChill.Get()) {
            carrier->transform().SetParent(&chill->transform());
            carrier->transform().SetPositionAndRotation(chill->transform().position(), chill->transform().rotation());
        }
    // The agent must be off here, since the offset may put the body where the agent could not
    // stand.
    if (auto* a = agent()) a->SetEnabled(false);
    // A spot at (4, 0, 2) with an offset of (0, -0.5, 0) puts the resident at (4, -0.5, 2).
    Place(spot->transform().position() + swimmingOffset);
    if (auto* bob = moveUpDownAnimation.Get()) bob->StartAnimation();
    Trigger(swimmingIdleParameter);
    co_await engine::WaitForSeconds{delayBetweenEmotions};
    if (auto* e = emotions()) e->CreateEmotion(EmotionType::Positive);
    co_await engine::WaitForSeconds{engine::Random::Range(swimmingRange.x, swimmingRange.y)};
    if (auto* bob = moveUpDownAnimation.Get()) bob->StopAnimation();
    auto* circle = swimmingCircle_.Get();
    // The ring itself is moved to the floating pose before it is dropped, so it stays where the
    // swimmer had it.
    if (auto* chill = swimmingCircleWhileChill.Get(); chill && circle)
        circle->transform().SetPositionAndRotation(chill->transform().position(), chill->transform().rotation());

    // 7. The ring stays in the water, its spot taken until it is lifted.
    spot = spotRef.Get();
    if (circle) {
        circle->Drop();
        if (spot) spot->AssignSwimmingCircle(*circle);
    } else if (spot) {
        // With no ring left behind, no lift will ever free this spot, so it is freed here.
        spot->Deoccupie();
    }
    swimmingCircle_.Reset();
    SetEquipmentActive(false);
    // If the spot is gone, the offset is taken off the floating position instead: (4, -0.5, 2)
    // gives back (4, 0, 2).
    EnableAgentAt(spot ? spot->transform().position() : stateMachine->transform().position() - swimmingOffset);

    // 8. Out by an exit.
    Trigger(swimmingMovementParameter);
    point = activity();
    engine::Transform* exit = point ? point->SwimmingExitPoint() : nullptr;
    // Without an exit the resident skips the swim and leaves the activity from where it is.
    if (exit) {
        if (auto* a = agent()) a->SetDestination(exit->position());
        const float since = engine::Time::time();
        // Same limit as on the way in, but a swimmer that runs out of time is not moved; it goes
        // on from wherever it got to.
        co_await engine::WaitUntil{
            [this, since] { return AgentArrived() || engine::Time::time() - since > kReachSeconds; }};
    }
    SetController("");

    // 9.
    stateMachine->Enter<AfterActivity>();
}

}  // namespace game
