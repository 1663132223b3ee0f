/*
 * Holds what all colliders share and the box, sphere and capsule shapes. Setters store a value and
 * call ShapeChanged, which marks the collider dirty in its physics world; Shape describes the
 * current fields. Refresh and the lifecycle callbacks decide whether the collider is registered
 * there, and a null physics_ means it is not.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {

static const ComponentRegistration<BoxCollider> STOREYLINE_UNIQUE_NAME(boxRegistration)("BoxCollider");
static const ComponentRegistration<SphereCollider> STOREYLINE_UNIQUE_NAME(sphereRegistration)("SphereCollider");
static const ComponentRegistration<CapsuleCollider> STOREYLINE_UNIQUE_NAME(capsuleRegistration)("CapsuleCollider");

void Collider::SetIsTrigger(bool trigger) {
    // Setting the same value again must not mark the shape dirty.
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    ShapeChanged();
}

void Collider::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}

void Collider::ShapeChanged() {
    if (physics_) physics_->MarkDirty(*this);
}

Rigidbody* Collider::attachedRigidbody() const { return gameObject().GetComponentInParent<Rigidbody>(); }

void Collider::GetBounds(Vector3& min, Vector3& max) const {
    // A dirty proxy may still hold the old shape, so its box is used only when up to date.
    if (proxy_ && proxy_->object && !proxy_->dirty) {
        btVector3 a, b;
        proxy_->shape->getAabb(proxy_->object->getWorldTransform(), a, b);
        min = FromBt(a);
        max = FromBt(b);
        return;
    }
    // Not in the physics world: the shape's box at the current pose.
    ColliderShape s = Shape();
    // A capsule gets its largest half extent on every axis, whatever its direction: radius 0.5 and
    // height 2 give 1, 1, 1.
    Vector3 half = s.kind == ColliderShape::Kind::Box ? s.size * 0.5f
                   : s.kind == ColliderShape::Kind::Sphere ? Vector3(s.radius)
                                                           : Vector3(std::max(s.radius, s.height * 0.5f));
    const Transform& t = transform();
    Vector3 c = t.TransformPoint(s.center);
    glm::mat3 m = glm::mat3(t.localToWorldMatrix());
    Vector3 extent{0};
    // Each matrix column is a local axis in world space; summing absolute values gives the box
    // around the turned shape. A unit cube turned 45 degrees about y reaches 0.354 + 0.354 = 0.707
    // along x.
    for (int i = 0; i < 3; ++i) extent += glm::abs(m[i]) * half[i];
    min = c - extent;
    max = c + extent;
}

Vector3 Collider::ClosestPointOnBounds(const Vector3& point) const {
    Vector3 min, max;
    GetBounds(min, max);
    // A point already inside the bounds comes back unchanged.
    return glm::clamp(point, min, max);
}

// Brings registration in line with the current state, and does nothing when they already agree.
void Collider::Refresh() {
    bool want = isActiveAndEnabled() && !destroyed();
    if (want && !physics_) gameObject().world().Service<PhysicsWorld>().Register(*this);
    if (!want && physics_) physics_->Unregister(*this);
}

void Collider::OnEnable() { Refresh(); }
void Collider::OnDisable() {
    if (physics_) physics_->Unregister(*this);
}
void Collider::OnDestroy() {
    if (physics_) physics_->Unregister(*this);
}
void Collider::OnEnabledChanged() {
    if (!enabled()) {
        if (physics_) physics_->Unregister(*this);
    } else {
        // Being enabled is not enough: Refresh also checks that the object is active.
        Refresh();
    }
}

void BoxCollider::SetSize(const Vector3& size) {
    size_ = size;
    ShapeChanged();
}
ColliderShape BoxCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = center_;
    s.size = size_;
    return s;
}

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}
ColliderShape SphereCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = center_;
    s.radius = radius_;
    return s;
}

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}
void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}
void CapsuleCollider::SetDirection(int axis) {
    direction_ = axis;
    ShapeChanged();
}
ColliderShape CapsuleCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center_;
    s.radius = radius_;
    s.height = height_;
    s.direction = direction_;
    return s;
}

}  // namespace engine
