#include "game/residents/bots/BotMovementControl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/unit/movement/UnitMovement.h"

namespace game {

static const engine::ComponentRegistration<BotMovementControl> registration("BotMovementControl");

void BotMovementControl::Awake() {
    agent_ = gameObject().GetComponent<engine::NavMeshAgent>();
    movement_ = gameObject().GetComponent<UnitMovement>();
    // The body moves itself; the agent must never move it too.
    if (auto* a = agent_.Get()) a->updatePosition = false;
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
    return a && a->SetDestination(point);
}

void BotMovementControl::Update() {
    auto* a = agent_.Get();
    auto* m = movement_.Get();
    if (!enabled_ || !a || !m || a->isOnOffMeshLink()) return;
    engine::Vector3 desired = a->desiredVelocity();
    float length = glm::length(desired);
    m->SetMovementDirection(length > engine::math::kEpsilon ? desired / length : engine::Vector3(0));
    m->Move();
    a->SetVelocity(m->Velocity());
    a->SetNextPosition(transform().position());
    // Arrival: at the stopping distance with the path settled; the body then comes to rest by itself.
    if (a->hasPath() && a->destinationVersion() != reportedVersion_ && a->remainingDistance() <= a->stoppingDistance) {
        reportedVersion_ = a->destinationVersion();
        m->SetMovementDirection({0, 0, 0});
        OnReachedDestination.Invoke();
    }
}

}  // namespace game
