/*
 * Keeps a body's settings and early velocities on the component and passes them on to its Bullet
 * body once there is one. Setting changes only store the value and mark the body dirty, while
 * calls that need the Bullet body go through one helper that brings the structure up to date and
 * takes the body out of parking. Velocity and sleep state fall back to stored values while no body
 * stands in the world. Continuous forces gather in the proxy, and impulses and velocity changes
 * reach Bullet at once.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorldImpl.h"

#include <cmath>

namespace engine {

static const ComponentRegistration<Rigidbody> STOREYLINE_UNIQUE_NAME(registration)("Rigidbody");

namespace {
// Null means there is no proxy, no physics world, or a body that is not in the world, so each
// caller checks the result. SyncStructure runs first so that inWorld and the body are read after
// pending changes were handled.
btRigidBody* Built(BodyProxy* p, PhysicsWorld* physics) {
    if (!p || !physics) return nullptr;
    physics->impl().SyncStructure();
    // Whoever asks for the body may move it: a parked one goes back among the bodies first.
    physics->impl().Unpark(*p);
    return p->inWorld ? p->body.get() : nullptr;
}
}  // namespace

PhysicsWorld& Rigidbody::Physics() const { return gameObject().world().Service<PhysicsWorld>(); }

void Rigidbody::Changed() {
    if (physics_) physics_->MarkDirty(*this);
}

// Setting the same value returns early, so it neither drops a pending velocity nor marks the body
// dirty. A real switch clears both, so motion from before it cannot resurface later.
void Rigidbody::SetIsKinematic(bool kinematic) {
    if (kinematic == isKinematic_) return;
    pendingVelocity_ = Vector3(0);
    pendingAngularVelocity_ = Vector3(0);
    isKinematic_ = kinematic;
    Changed();
}
void Rigidbody::SetUseGravity(bool use) {
    useGravity_ = use;
    Changed();
}
void Rigidbody::SetMass(float mass) {
    mass_ = mass;
    Changed();
}
void Rigidbody::SetDrag(float drag) {
    drag_ = drag;
    Changed();
}
void Rigidbody::SetAngularDrag(float drag) {
    angularDrag_ = drag;
    Changed();
}
void Rigidbody::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    Changed();
}

Vector3 Rigidbody::velocity() const {
    if (proxy_ && proxy_->body && proxy_->inWorld && !proxy_->kinematic) return FromBt(proxy_->body->getLinearVelocity());
    return isKinematic_ ? Vector3(0) : pendingVelocity_;
}
void Rigidbody::SetVelocity(const Vector3& v) {
    pendingVelocity_ = v;
    if (isKinematic_) return;
    if (auto* body = Built(proxy_, physics_)) {
        body->setLinearVelocity(ToBt(v));
        // A zero velocity does not wake the body, so stopping one that sleeps leaves it asleep.
        if (v != Vector3(0)) WakeUp();
    }
}
Vector3 Rigidbody::angularVelocity() const {
    if (proxy_ && proxy_->body && proxy_->inWorld && !proxy_->kinematic) return FromBt(proxy_->body->getAngularVelocity());
    return isKinematic_ ? Vector3(0) : pendingAngularVelocity_;
}
void Rigidbody::SetAngularVelocity(const Vector3& w) {
    pendingAngularVelocity_ = w;
    if (isKinematic_) return;
    if (auto* body = Built(proxy_, physics_)) body->setAngularVelocity(ToBt(w));
}

Vector3 Rigidbody::position() const { return transform().position(); }
Quaternion Rigidbody::rotation() const { return transform().rotation(); }
void Rigidbody::SetPosition(const Vector3& p) { transform().SetPosition(p); }
void Rigidbody::SetRotation(const Quaternion& q) { transform().SetRotation(q); }

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (isKinematic_) return;
    auto* body = Built(proxy_, physics_);
    // Without a body in the world the force is dropped, unlike a velocity, which is kept as
    // pending.
    if (!body) return;
    switch (mode) {
        case ForceMode::Force: proxy_->pendingForce += ToBt(force); break;
        // Turned into a force by the mass: an acceleration of 3 on a mass of 2 adds 6. The floor
        // keeps a zero or negative mass from cancelling or reversing it.
        case ForceMode::Acceleration: proxy_->pendingForce += ToBt(force * std::max(mass_, 1e-4f)); break;
        case ForceMode::Impulse: body->applyCentralImpulse(ToBt(force)); break;
        case ForceMode::VelocityChange: body->setLinearVelocity(body->getLinearVelocity() + ToBt(force)); break;
    }
    sleepRequested_ = false;
    body->activate(true);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (isKinematic_) return;
    auto* body = Built(proxy_, physics_);
    if (!body) return;
    switch (mode) {
        case ForceMode::Force: proxy_->pendingTorque += ToBt(torque); break;
        case ForceMode::Acceleration: proxy_->pendingTorque += ToBt(torque * std::max(mass_, 1e-4f)); break;
        case ForceMode::Impulse: body->applyTorqueImpulse(ToBt(torque)); break;
        case ForceMode::VelocityChange: body->setAngularVelocity(body->getAngularVelocity() + ToBt(torque)); break;
    }
    sleepRequested_ = false;
    body->activate(true);
}

void Rigidbody::AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (isKinematic_ || !physics_) return;
    physics_->impl().SyncStructure();
    Vector3 center = proxy_ && proxy_->body ? FromBt(proxy_->body->getWorldTransform().getOrigin()) : this->position();
    Vector3 offset = center - position;
    float distance = glm::length(offset);
    if (radius > 0 && distance >= radius) return;
    // Falloff uses the true centre and only the direction uses the lowered one. With force 10,
    // radius 5, upwardsModifier 4, the blast at the origin and the body at (3, 0, 0), scale is
    // 0.4, dir is (0.6, 0.8, 0) and the push is (2.4, 3.2, 0).
    float scale = radius > 0 ? 1 - distance / radius : 1;
    Vector3 from = position - Vector3(0, upwardsModifier, 0);
    Vector3 dir = center - from;
    float len = glm::length(dir);
    // A body right at the lowered centre has no direction to normalize, so it is pushed straight
    // up.
    dir = len > 1e-6f ? dir / len : Vector3(0, 1, 0);
    AddForce(dir * (force * scale), mode);
}

void Rigidbody::Sleep() {
    sleepRequested_ = true;
    if (auto* body = Built(proxy_, physics_); body && !isKinematic_) {
        body->setLinearVelocity(btVector3(0, 0, 0));
        body->setAngularVelocity(btVector3(0, 0, 0));
        // Forced, because Bullet's plain setter ignores the change on a body whose deactivation is
        // disabled.
        body->forceActivationState(ISLAND_SLEEPING);
    }
}

void Rigidbody::WakeUp() {
    sleepRequested_ = false;
    if (auto* body = Built(proxy_, physics_); body && !isKinematic_) {
        body->forceActivationState(ACTIVE_TAG);
        // Also resets Bullet's deactivation timer, so the body does not doze off again on time it
        // had already gathered.
        body->activate(true);
    }
}

// Reads the body directly and not through Built, so asking does not take a parked body back into
// the step.
bool Rigidbody::IsSleeping() const {
    if (isKinematic_) return false;
    if (proxy_ && proxy_->body && proxy_->inWorld) return !proxy_->body->isActive();
    return sleepRequested_;
}

void Rigidbody::OnEnable() {
    // A set physics_ means it is already registered, so enabling again does not register it twice.
    if (!physics_) Physics().Register(*this);
}
void Rigidbody::OnDisable() {
    if (physics_) physics_->Unregister(*this);
}
void Rigidbody::OnDestroy() {
    if (physics_) physics_->Unregister(*this);
}

}  // namespace engine
