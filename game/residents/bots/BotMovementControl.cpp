#include "game/residents/bots/BotMovementControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/unit/movement/UnitMovement.h"

namespace game {

static const engine::ComponentRegistration<BotMovementControl> STOREYLINE_UNIQUE_NAME(registration)("BotMovementControl");

namespace {
// At or below this a desired velocity has no direction worth turning to.
constexpr float kNoDirection = 0.00001f;
}  // namespace

void BotMovementControl::Awake() {
    agent_ = gameObject().GetComponent<engine::NavMeshAgent>();
    movement_ = gameObject().GetComponent<UnitMovement>();
    // The body moves and turns itself; the agent must never do it too. The agent keeps the template's
    // speed: our crowd plans its corridor by it, and only its direction is walked anyway.
    if (auto* a = agent_.Get()) {
        a->updatePosition = false;
        a->updateRotation = false;
        if (a->enabled()) a->Warp(transform().position());
    }
}

void BotMovementControl::Enable() {
    enabled_ = true;
    auto* a = agent_.Get();
    if (a) {
        a->updatePosition = false;
        bool wasOn = a->enabled();
        a->SetEnabled(true);
        if (wasOn) a->Warp(transform().position());
    }
    if (auto* m = movement_.Get()) m->manualMove = true;
}

void BotMovementControl::Disable() {
    enabled_ = false;
    if (auto* a = agent_.Get()) a->SetEnabled(false);
    if (auto* m = movement_.Get()) m->manualMove = false;
}

bool BotMovementControl::SetDestination(const engine::Vector3& point) {
    auto* a = agent_.Get();
    if (!enabled_ || !a || !a->SetDestination(point)) return false;
    HasDestination = true;
    ReachedDestination = false;
    return true;
}

void BotMovementControl::SetStoppingDistance(float distance) {
    if (auto* a = agent_.Get()) a->stoppingDistance = distance;
}

void BotMovementControl::ResetPosition() {
    if (auto* a = agent_.Get()) a->SetNextPosition(transform().position());
}

void BotMovementControl::Update() {
    auto* a = agent_.Get();
    auto* m = movement_.Get();
    if (!enabled_ || !a || !m || a->isOnOffMeshLink()) return;
    engine::Vector3 desired = a->desiredVelocity();
    float length = glm::length(desired);
    m->SetMovementDirection(length > kNoDirection ? desired / length : engine::Vector3(0));
    m->Move();
    a->SetVelocity(m->Velocity());
    a->SetNextPosition(transform().position());
    // Within the stopping distance on a settled path; the body then comes to rest by itself.
    if (HasDestination && !ReachedDestination && !a->pathPending() && a->hasPath() &&
        a->remainingDistance() <= a->stoppingDistance) {
        ReachedDestination = true;
        HasDestination = false;
        m->SetMovementDirection({0, 0, 0});
        OnReachedDestination.Invoke();
    }
}

}  // namespace game
