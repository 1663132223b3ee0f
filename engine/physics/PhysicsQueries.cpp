/*
 * Answers ray and overlap questions against Bullet's world and hands back engine colliders. Before
 * asking Bullet anything, a query calls SyncPoses, so that transforms changed since the last step
 * count. Candidates are then filtered by layer mask and trigger setting through Accepts. Rays run
 * in Cast, for the closest hit and for all of them; overlaps collect proxies by their bounds and
 * then test the exact shapes.
 */
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldImpl.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Reach used for an infinite maxDistance, since Bullet's ray needs a finite end point.
constexpr float kFarAway = 1e6f;

bool Accepts(const ColliderProxy* p, std::uint32_t mask, QueryTriggerInteraction triggers) {
    if (!p || !p->object) return false;
    if (p->trigger && triggers == QueryTriggerInteraction::Ignore) return false;
    return (mask >> p->layer) & 1u;
}

struct RayCallback : btCollisionWorld::RayResultCallback {
    RayCallback(std::uint32_t mask, QueryTriggerInteraction triggers, bool all)
        : mask(mask), triggers(triggers), all(all) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return Accepts(PhysicsWorld::Impl::ProxyOf(static_cast<btCollisionObject*>(proxy->m_clientObject)), mask,
                       triggers);
    }
    // Bullet passes over candidates beyond m_closestHitFraction, so lowering it narrows the search
    // to nearer hits. With `all` set it stays where it was and no hit hides another. The closest
    // mode can still collect several hits on the way, which is why Cast sorts them and takes the
    // first.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        hits.push_back({r.m_hitFraction, n, PhysicsWorld::Impl::ProxyOf(r.m_collisionObject)});
        m_collisionObject = r.m_collisionObject;
        if (!all) m_closestHitFraction = std::min(m_closestHitFraction, r.m_hitFraction);
        return all ? m_closestHitFraction : r.m_hitFraction;
    }
    struct Hit {
        float fraction;
        btVector3 normal;
        ColliderProxy* proxy;
    };
    std::uint32_t mask;
    QueryTriggerInteraction triggers;
    bool all;
    std::vector<Hit> hits;
};

std::vector<RaycastHit> Cast(PhysicsWorld::Impl& impl, const Vector3& origin, const Vector3& direction,
                             float maxDistance, std::uint32_t mask, QueryTriggerInteraction triggers, bool all) {
    std::vector<RaycastHit> out;
    float len = glm::length(direction);
    // Written as a negated comparison so that a NaN distance is turned away as well.
    if (len < 1e-8f || !(maxDistance > 0)) return out;
    impl.SyncPoses();
    Vector3 dir = direction / len;
    float reach = std::isfinite(maxDistance) ? maxDistance : kFarAway;
    btVector3 from = ToBt(origin), to = ToBt(origin + dir * reach);
    RayCallback cb(mask, triggers, all);
    impl.dynamics.rayTest(from, to, cb);
    std::sort(cb.hits.begin(), cb.hits.end(), [](auto& a, auto& b) { return a.fraction < b.fraction; });
    for (auto& h : cb.hits) {
        RaycastHit hit;
        // The fraction runs from 0 to 1 along the ray: with a reach of 50, a fraction of 0.2 is a
        // distance of 10.
        hit.distance = h.fraction * reach;
        hit.point = origin + dir * hit.distance;
        hit.normal = FromBt(h.normal.normalized());
        hit.collider = h.proxy->collider;
        out.push_back(hit);
        if (!all) break;
    }
    return out;
}

struct AabbCollector : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        if (auto* p = PhysicsWorld::Impl::ProxyOf(static_cast<btCollisionObject*>(proxy->m_clientObject)))
            found.push_back(p);
        return true;
    }
    std::vector<ColliderProxy*> found;
};

std::vector<Collider*> OverlapShape(PhysicsWorld::Impl& impl, const btConvexShape& shape, const btTransform& pose,
                                    std::uint32_t mask, QueryTriggerInteraction triggers) {
    impl.SyncPoses();
    btVector3 min, max;
    shape.getAabb(pose, min, max);
    AabbCollector cb;
    impl.broadphase.aabbTest(min, max, cb);
    // The broadphase finds proxies in the order of its tree; sorting by registration id gives
    // callers an order that does not depend on it.
    std::sort(cb.found.begin(), cb.found.end(), [](auto* a, auto* b) { return a->id < b->id; });
    std::vector<Collider*> out;
    for (auto* p : cb.found) {
        if (!Accepts(p, mask, triggers)) continue;
        // The broadphase compares bounds only, so a candidate may still miss the shape itself.
        if (PhysicsWorld::Impl::Overlap(shape, pose, *p->shape, p->object->getWorldTransform()))
            out.push_back(p->collider);
    }
    return out;
}

}  // namespace

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    auto hits = Cast(*impl_, origin, direction, maxDistance, layerMask, triggers, false);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                 std::uint32_t layerMask, QueryTriggerInteraction triggers) {
    return Cast(*impl_, origin, direction, maxDistance, layerMask, triggers, true);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, std::uint32_t layerMask,
                                                   QueryTriggerInteraction triggers) {
    // A zero or negative radius becomes a tiny sphere, so the query acts like a point test.
    btSphereShape sphere(std::max(radius, 1e-4f));
    return OverlapShape(*impl_, sphere, btTransform(btQuaternion::getIdentity(), ToBt(center)), layerMask, triggers);
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                                const Quaternion& rotation, std::uint32_t layerMask,
                                                QueryTriggerInteraction triggers) {
    btBoxShape box(ToBt(glm::max(glm::abs(halfExtents), Vector3(1e-4f))));
    // Without this the box would reach past its edges by Bullet's default margin.
    box.setMargin(0);
    return OverlapShape(*impl_, box, btTransform(ToBt(rotation), ToBt(center)), layerMask, triggers);
}

}  // namespace engine
