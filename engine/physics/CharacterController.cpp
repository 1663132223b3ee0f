#include "engine/physics/CharacterController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorldImpl.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

static const ComponentRegistration<CharacterController> STOREYLINE_UNIQUE_NAME(registration)("CharacterController");

namespace {

// Whether a collider can stop the controller: solid, not dynamic, on a layer the controller's meets.
bool Blocks(const PhysicsWorld::Impl& impl, const ColliderProxy& self, const ColliderProxy* other) {
    if (!other || other == &self || other->trigger || other->controller) return false;
    if (other->bodyShape && other->body->dynamic()) return false;
    return impl.LayersCollide(self.layer, other->layer);
}

// The colliders the controller stands deep inside, such as one switched on around it: they are let
// through until it is out, or it would be held there for good.
struct InsideCallback : btCollisionWorld::ContactResultCallback {
    InsideCallback(const PhysicsWorld::Impl& impl, const ColliderProxy& self, float depth)
        : impl(impl), self(self), depth(depth) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Blocks(impl, self, PhysicsWorld::Impl::ProxyOf(static_cast<btCollisionObject*>(proxy->m_clientObject)));
    }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        if (point.getDistance() >= -depth) return 0;
        const btCollisionObject* other = a->getCollisionObject() == self.object ? b->getCollisionObject()
                                                                               : a->getCollisionObject();
        if (std::find(inside.begin(), inside.end(), other) == inside.end()) inside.push_back(other);
        return 0;
    }
    const PhysicsWorld::Impl& impl;
    const ColliderProxy& self;
    float depth;
    std::vector<const btCollisionObject*> inside;
};

// Solid colliders in the way; surfaces it moves away from do not stop it, so a controller that starts
// against something can walk off.
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    SweepCallback(const PhysicsWorld::Impl& impl, const ColliderProxy& self, const btVector3& dir,
                  const std::vector<const btCollisionObject*>& inside)
        : impl(impl), self(self), dir(dir), inside(inside) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (std::find(inside.begin(), inside.end(), object) != inside.end()) return false;
        return Blocks(impl, self, PhysicsWorld::Impl::ProxyOf(object));
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (n.dot(dir) >= 0) return m_closestHitFraction;
        if (r.m_hitFraction < m_closestHitFraction) {
            m_closestHitFraction = r.m_hitFraction;
            normal = n;
            hit = true;
        }
        return m_closestHitFraction;
    }
    const PhysicsWorld::Impl& impl;
    const ColliderProxy& self;
    btVector3 dir;
    const std::vector<const btCollisionObject*>& inside;
    btVector3 normal{0, 1, 0};
    bool hit = false;
};

struct Mover {
    PhysicsWorld::Impl& impl;
    ColliderProxy& self;
    btQuaternion rotation;
    float skin;
    float cosSlope;
    std::vector<const btCollisionObject*> inside;
    CollisionFlags flags = CollisionFlags::None;

    // Sweeps from pos along move; moves as far as it can keep the skin gap. False when nothing was hit.
    bool Sweep(btVector3& pos, const btVector3& move, btVector3& normal) {
        float len = move.length();
        if (len < 1e-7f) return false;
        btVector3 dir = move / len;
        SweepCallback cb(impl, self, dir, inside);
        btTransform from(rotation, pos), to(rotation, pos + move);
        impl.dynamics.convexSweepTest(self.shape.get(), from, to, cb, 0);
        if (!cb.hit) {
            pos += move;
            return false;
        }
        float advance = std::max(0.0f, cb.m_closestHitFraction * len - skin);
        pos += dir * advance;
        normal = cb.normal.normalized();
        return true;
    }

    void Classify(const btVector3& n) {
        if (n.y() >= cosSlope)
            flags = flags | CollisionFlags::Below;
        else if (n.y() <= -0.7f)
            flags = flags | CollisionFlags::Above;
        else
            flags = flags | CollisionFlags::Sides;
    }

    // Collide and slide: after a hit the rest of the move is projected on the surface. Surfaces steeper than
    // the slope limit count as upright walls while walking, so they cannot be climbed.
    void Slide(btVector3& pos, btVector3 move, bool walking) {
        btVector3 original = move;
        for (int i = 0; i < 4; ++i) {
            btVector3 normal;
            btVector3 before = pos;
            if (!Sweep(pos, move, normal)) return;
            Classify(normal);
            btVector3 rest = move - (pos - before);
            if (walking && normal.y() < cosSlope) {
                normal.setY(0);
                if (normal.length2() < 1e-8f) return;
                normal.normalize();
            }
            move = rest - normal * rest.dot(normal);
            // Never turn back against the intended direction.
            if (move.dot(original) <= 0 || move.length2() < 1e-10f) return;
        }
    }
};

}  // namespace

void CharacterController::SetRadius(float r) {
    radius_ = r;
    ShapeChanged();
}
void CharacterController::SetHeight(float h) {
    height_ = h;
    ShapeChanged();
}

ColliderShape CharacterController::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center_;
    s.radius = radius_;
    s.height = height_;
    s.direction = 1;
    return s;
}

CollisionFlags CharacterController::Move(const Vector3& displacement) {
    collisionFlags_ = CollisionFlags::None;
    if (!proxy_ || !physics_ || glm::length(displacement) < minMoveDistance_) {
        velocity_ = Vector3(0);
        return collisionFlags_;
    }
    auto& impl = physics_->impl();
    impl.SyncPoses();
    ColliderProxy& self = *proxy_;
    Transform& t = transform();
    Quaternion q = t.rotation();
    btVector3 start = ToBt(t.position() + q * self.scaledCenter);
    Mover m{impl, self, ToBt(q), std::max(skinWidth_, 1e-4f), std::cos(glm::radians(slopeLimit_)), {}};
    if (self.object) {
        // Deeper than any resting contact or slight sinking: only a collider the capsule is really inside.
        InsideCallback inside(impl, self, std::max(0.05f, radius_ * 0.5f));
        impl.dynamics.contactTest(self.object, inside);
        m.inside = std::move(inside.inside);
    }

    btVector3 d = ToBt(displacement);
    btVector3 horizontal(d.x(), 0, d.z());
    // One try with the step-up lift and one without: a lifted move that ends higher but not on walkable
    // ground was a climb onto an edge or a steep slope, which is not allowed.
    auto attempt = [&](bool useLift, btVector3& pos) {
        m.flags = CollisionFlags::None;
        bool walkable = false;
        float lift = 0;
        if (useLift) {
            btVector3 normal, before = pos;
            m.Sweep(pos, btVector3(0, stepOffset_, 0), normal);
            lift = pos.y() - before.y();
        }
        m.Slide(pos, horizontal, true);
        btVector3 normal;
        if (d.y() > 0) {
            m.Slide(pos, btVector3(0, d.y(), 0), false);
            if (lift > 0 && m.Sweep(pos, btVector3(0, -lift, 0), normal)) {
                m.Classify(normal);
                walkable = normal.y() >= m.cosSlope;
            }
        } else if (m.Sweep(pos, btVector3(0, d.y() - lift, 0), normal)) {
            // Straight down, no slide: a capsule resting on an edge must not be pushed back off it.
            m.Classify(normal);
            walkable = normal.y() >= m.cosSlope;
        }
        return walkable;
    };
    btVector3 pos = start;
    bool lifted = horizontal.length2() > 1e-12f && stepOffset_ > 0;
    bool walkable = attempt(lifted, pos);
    if (lifted && !walkable && pos.y() > start.y() + 1e-4f) {
        pos = start;
        attempt(false, pos);
    }

    btVector3 moved = pos - start;
    // Resting on the ground leaves hair-thin moves; those are no move at all.
    float dt = gameObject().world().deltaTime();
    if (moved.length() < minMoveDistance_ || dt <= 0) {
        velocity_ = Vector3(0);
        if (moved.length() < minMoveDistance_) moved.setZero();
    } else {
        velocity_ = FromBt(moved) / dt;
    }
    if (!moved.isZero()) t.SetPosition(t.position() + FromBt(moved));
    collisionFlags_ = m.flags;
    return collisionFlags_;
}

}  // namespace engine
