/*
 * Forwards an agent's calls and queries to the NavMeshWorld it is registered with, and answers
 * with plain fallbacks while nav_ is null. OnEnable registers the agent, OnDisable and OnDestroy
 * take it out; planning and steering are left to NavMeshWorld, which as a friend can write the
 * private state read here. The parameter setters store their value first and then push the whole
 * agent.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshWorld.h"

namespace engine {

static const ComponentRegistration<NavMeshAgent> STOREYLINE_UNIQUE_NAME(agentRegistration)("NavMeshAgent");

void NavMeshAgent::OnEnable() { gameObject().world().Service<NavMeshWorld>().AddAgent(*this); }
void NavMeshAgent::OnDisable() {
    if (nav_) nav_->RemoveAgent(*this);
}
void NavMeshAgent::OnDestroy() {
    if (nav_) nav_->RemoveAgent(*this);
}

bool NavMeshAgent::isOnNavMesh() const { return crowdIndex_ >= 0; }
bool NavMeshAgent::pathPending() const { return nav_ && nav_->AgentPathPending(*this); }
// A destination waiting for a rebuild is pending, so it gives false here even though one is
// wanted.
bool NavMeshAgent::hasPath() const {
    return isOnNavMesh() && wantsPath_ && !pathPending() && pathStatus_ != NavMeshPathStatus::PathInvalid;
}
// The 0 of an unregistered agent looks like an arrival, so check hasPath before comparing it with
// stoppingDistance.
float NavMeshAgent::remainingDistance() const { return nav_ ? nav_->AgentRemainingDistance(*this) : 0.0f; }
Vector3 NavMeshAgent::velocity() const { return nav_ ? nav_->AgentVelocity(*this) : Vector3(0, 0, 0); }
Vector3 NavMeshAgent::desiredVelocity() const { return nav_ ? nav_->AgentDesiredVelocity(*this) : Vector3(0, 0, 0); }
Vector3 NavMeshAgent::nextPosition() const { return nav_ ? nav_->AgentPosition(*this) : transform().position(); }

bool NavMeshAgent::SetDestination(const Vector3& target) {
    if (!nav_) {
        // Counted here too, so the version changes even for a call that fails; destination_ keeps
        // its old value.
        ++destinationVersion_;
        Log::Warning("NavMeshAgent on '{0}': switched off; no path to ({1:.2f}, {2:.2f}, {3:.2f})", gameObject().name(),
                     target.x, target.y, target.z);
        return false;
    }
    return nav_->SetDestination(*this, target);
}
void NavMeshAgent::ResetPath() {
    if (nav_) nav_->ResetPath(*this);
}
bool NavMeshAgent::Warp(const Vector3& position) { return nav_ && nav_->Warp(*this, position); }
void NavMeshAgent::SetVelocity(const Vector3& v) {
    givenVelocity_ = v;
    if (nav_) nav_->SetVelocity(*this, v);
}
void NavMeshAgent::SetNextPosition(const Vector3& p) {
    if (nav_) nav_->SetNextPosition(*this, p);
}
void NavMeshAgent::SetSpeed(float v) {
    speed = v;
    PushParams();
}
void NavMeshAgent::SetAcceleration(float v) {
    acceleration = v;
    PushParams();
}
void NavMeshAgent::SetRadius(float v) {
    radius = v;
    PushParams();
}
void NavMeshAgent::SetHeight(float v) {
    height = v;
    PushParams();
}
void NavMeshAgent::SetAvoidancePriority(int v) {
    avoidancePriority = v;
    PushParams();
}
// Writing a public field such as speed directly skips this push. While unregistered, a set value
// just stays in its field.
void NavMeshAgent::PushParams() {
    if (nav_) nav_->PushAgentParams(*this);
}

}  // namespace engine
