/*
 * Runs the engine's physics on Bullet. Registered components get proxies, and changes only mark a
 * proxy dirty until SyncStructure rebuilds it before a step or a query. Simulate carries
 * transforms into Bullet, steps it, writes the poses back, parks sleeping bodies and lets
 * ProcessContacts compare the touching pairs with those of the step before and call the
 * components. Colliders at rest leave the awake set and contacts between them are frozen, until a
 * moved transform, a rebuild or a waking body brings them back. Contacts are named by pairs of
 * registration ids, smaller first, so that sorted lists can be compared.
 */
#include "engine/physics/PhysicsWorldImpl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btPointCollector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr const char* kSettingsPath = "Settings/Physics";
// Solid pairs closer than this count as touching.
constexpr float kTouchDistance = 0.01f;

// Bullet asks this when it finds a new pair, not again while the pair lasts. A change of layer,
// trigger flag or body kind therefore takes effect only once the objects have been taken out and
// added again, which is what the rebuilds do.
struct PairFilter : btOverlapFilterCallback {
    explicit PairFilter(const PhysicsWorld::Impl& impl) : impl(impl) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* a = PhysicsWorld::Impl::ProxyOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        auto* b = PhysicsWorld::Impl::ProxyOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        if (!a || !b) return false;
        return impl.PairAllowed(*a, *b);
    }
    const PhysicsWorld::Impl& impl;
};

// Trigger pairs get no narrow phase from Bullet: they are tested exactly after the step.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    auto* a = PhysicsWorld::Impl::ProxyOf(static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject));
    auto* b = PhysicsWorld::Impl::ProxyOf(static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject));
    if (!a || !b || a->trigger || b->trigger) return;
    // A parked body is back among the bodies before anything awake touches it, as a sleeping one would be.
    auto back = [](ColliderProxy& self, const ColliderProxy& other) {
        // Colliders that live in the broadphase only are held in the sleeping state, so isActive
        // is false for them and a body parked on a still floor stays parked.
        if (self.bodyShape && self.body && self.body->parked && other.object && other.object->isActive())
            self.world->Unpark(*self.body);
    };
    // Either side may be the parked one. This has to come before the default callback, so that the
    // body is dynamic again when its contacts are made.
    back(*a, *b);
    back(*b, *a);
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// Bakes the scale into a Bullet shape. Negative sizes and scales count by their absolute value,
// and box halves and radii are at least 1e-4 so that no shape collapses. The center is not part of
// the shape: ColliderPose and BuildBody shift the pose by it instead.
std::unique_ptr<btConvexShape> MakeShape(const ColliderShape& s, const Vector3& scale, bool exact) {
    Vector3 k = glm::abs(scale);
    switch (s.kind) {
        case ColliderShape::Kind::Box: {
            Vector3 half = glm::max(glm::abs(s.size) * k * 0.5f, Vector3(1e-4f));
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            // Bullet's margin rounds the edges by 4 cm; triggers must end exactly at their edges. Solid boxes keep
            // it, as the sweeps and the solver need it to stay robust.
            if (exact) box->setMargin(0);
            return box;
        }
        case ColliderShape::Kind::Sphere: {
            // A sphere cannot be stretched, so the largest axis scale wins: radius 0.5 under scale
            // (1, 3, 2) becomes 1.5.
            float r = std::max(std::abs(s.radius) * std::max({k.x, k.y, k.z}), 1e-4f);
            return std::make_unique<btSphereShape>(r);
        }
        case ColliderShape::Kind::Capsule: {
            int axis = std::clamp(s.direction, 0, 2);
            float along = k[axis];
            float across = axis == 0 ? std::max(k.y, k.z) : axis == 1 ? std::max(k.x, k.z) : std::max(k.x, k.y);
            float r = std::max(std::abs(s.radius) * across, 1e-4f);
            // Bullet measures a capsule between the centers of its caps, while ColliderShape
            // measures it end to end: height 2 with radius 0.5 leaves 1. A capsule shorter than
            // its own diameter ends up as a sphere.
            float h = std::max(std::abs(s.height) * along - 2 * r, 0.0f);
            if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, h);
            if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, h);
            return std::make_unique<btCapsuleShape>(r, h);
        }
    }
    return std::make_unique<btSphereShape>(0.5f);
}

// Calls hook on each component the object had when delivery began, skipping any a callback destroyed; a
// component counts as there while the object's own list holds it, so no handle is taken per component.
// `present` says whether the object itself is still there.
template <class Present, class Hook>
void DeliverTo(GameObject& go, std::vector<Component*>& scratch, const Present& present, const Hook& hook) {
    // Only the part of scratch from here on belongs to this call, and the length is put back at
    // the end, so entries already there survive. Access by index keeps working if the vector
    // reallocates during a callback.
    const size_t from = scratch.size();
    for (auto& c : go.components()) scratch.push_back(c.get());
    const size_t to = scratch.size();
    for (size_t i = from; i < to; ++i) {
        if (!present()) break;
        Component* c = scratch[i];
        const auto& now = go.components();
        // The copied pointer may dangle by now, so it is compared but not followed until the
        // object's current list proves that the component still exists.
        if (std::none_of(now.begin(), now.end(), [c](const auto& held) { return held.get() == c; })) continue;
        hook(*c);
    }
    scratch.resize(from);
}

}  // namespace

// Mirrors a pair that Bullet's cache has gained. The record is keyed by its proxies in order of
// unique id, so it is the same from either side, and it goes on both proxies' lists. at[]
// remembers its index in each list, which lets removal work without a search. The lists hold
// pointers to the records, so records_ must keep its elements in place as it grows.
btBroadphasePair* PairLinks::addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) {
    if (a->m_uniqueId > b->m_uniqueId) std::swap(a, b);
    auto [it, added] = records_.try_emplace(Ends{a, b});
    if (!added) return nullptr;
    PairRecord& r = it->second;
    r.proxy[0] = a;
    r.proxy[1] = b;
    for (int side = 0; side < 2; ++side) {
        auto& list = ListFor(r.proxy[side]);
        r.at[side] = static_cast<int>(list.size());
        list.push_back(&r);
    }
    return nullptr;
}

// Finds the proxy's pair list and makes one on first use. The slot number is stored in the
// collision object's user index 2, with -1 for none, so nothing else may use that index. Slots
// given back by Release are taken before lists_ grows.
std::vector<PairRecord*>& PairLinks::ListFor(btBroadphaseProxy* proxy) {
    int at = Slot(proxy);
    if (at < 0) {
        if (freeLists_.empty()) {
            at = static_cast<int>(lists_.size());
            lists_.emplace_back();
        } else {
            at = freeLists_.back();
            freeLists_.pop_back();
        }
        static_cast<btCollisionObject*>(proxy->m_clientObject)->setUserIndex2(at);
    }
    return lists_[static_cast<size_t>(at)];
}

// The list must be empty by now: the slot goes to its next proxy as it is, without being cleared.
void PairLinks::Release(btBroadphaseProxy* proxy) {
    freeLists_.push_back(Slot(proxy));
    static_cast<btCollisionObject*>(proxy->m_clientObject)->setUserIndex2(-1);
}

// Undoes addOverlappingPair; a pair without a record is ignored. On each side the last record
// fills the gap: taking index 1 out of [A, B, C] leaves [A, C], and C's stored index becomes 1.
void* PairLinks::removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b, btDispatcher*) {
    if (a->m_uniqueId > b->m_uniqueId) std::swap(a, b);
    auto it = records_.find(Ends{a, b});
    if (it == records_.end()) return nullptr;
    PairRecord& r = it->second;
    for (int side = 0; side < 2; ++side) {
        auto& list = lists_[static_cast<size_t>(Slot(r.proxy[side]))];
        PairRecord* last = list.back();
        list[static_cast<size_t>(r.at[side])] = last;
        // The moved record may hold this proxy on either of its sides, so the side is worked out
        // before its index is changed. If the record being removed is itself the last, this writes
        // back the index it already has.
        last->at[last->proxy[0] == r.proxy[side] ? 0 : 1] = r.at[side];
        list.pop_back();
        if (list.empty()) Release(r.proxy[side]);
    }
    records_.erase(it);
    return nullptr;
}

void PairLinks::removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    // Each removal shortens the list and the last one releases it, so the list is looked up again
    // every round, and the loop ends when there is none.
    while (const auto* list = Of(proxy)) {
        const PairRecord& r = *list->back();
        removeOverlappingPair(r.proxy[0], r.proxy[1], dispatcher);
    }
}

namespace {

// Bullet's own island manager, whose unions come from the step's pairs instead of a walk through them all.
class StepIslands final : public btSimulationIslandManager {
public:
    explicit StepIslands(RestingDynamicsWorld& world) : world_(world) {}
    void updateActivationState(btCollisionWorld* colWorld, btDispatcher*) override {
        int index = 0;
        const auto& objects = colWorld->getCollisionObjectArray();
        for (int i = 0; i < objects.size(); ++i) {
            btCollisionObject* o = objects[i];
            // Only dynamic objects get a number, without gaps, so the union-find is just as large
            // as their count. A parked body carries the static flag and gets none. IslandPairs
            // leaves out pairs with such a side, so unite meets only tags handed out here.
            if (!o->isStaticOrKinematicObject()) o->setIslandTag(index++);
            o->setCompanionId(-1);
            o->setHitFraction(btScalar(1.));
        }
        initUnionFind(index);
        world_.IslandPairs(pairs_);
        for (int i = 0; i < pairs_.size(); ++i) {
            auto* a = static_cast<btCollisionObject*>(pairs_[i]->m_pProxy0->m_clientObject);
            auto* b = static_cast<btCollisionObject*>(pairs_[i]->m_pProxy1->m_clientObject);
            getUnionFind().unite(a->getIslandTag(), b->getIslandTag());
        }
    }

private:
    RestingDynamicsWorld& world_;
    btAlignedObjectArray<btBroadphasePair*> pairs_;
};

btCollisionObject* ClientOf(const btBroadphaseProxy* p) { return static_cast<btCollisionObject*>(p->m_clientObject); }

}  // namespace

RestingDynamicsWorld::RestingDynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase,
                                           btConstraintSolver* solver, btCollisionConfiguration* config,
                                           PairLinks& links)
    : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, config), links_(links) {
    // Made and freed the way the base world makes and frees its own.
    m_islandManager->~btSimulationIslandManager();
    btAlignedFree(m_islandManager);
    m_islandManager = new (btAlignedAlloc(sizeof(StepIslands), 16)) StepIslands(*this);
}

// This and the overrides below note that the world's lists changed, so that the next step works
// its own lists out again. Without the flag, a removed object would stay in stepObjects_ or
// stepBodies_ and be stepped after it had gone.
void RestingDynamicsWorld::addCollisionObject(btCollisionObject* o, int group, int mask) {
    listsChanged_ = true;
    btDiscreteDynamicsWorld::addCollisionObject(o, group, mask);
}
void RestingDynamicsWorld::removeCollisionObject(btCollisionObject* o) {
    listsChanged_ = true;
    btDiscreteDynamicsWorld::removeCollisionObject(o);
}
void RestingDynamicsWorld::addRigidBody(btRigidBody* body) {
    listsChanged_ = true;
    btDiscreteDynamicsWorld::addRigidBody(body);
}
void RestingDynamicsWorld::addRigidBody(btRigidBody* body, int group, int mask) {
    listsChanged_ = true;
    btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
}
void RestingDynamicsWorld::removeRigidBody(btRigidBody* body) {
    listsChanged_ = true;
    btDiscreteDynamicsWorld::removeRigidBody(body);
}

// Leaves the body out of the coming steps without taking it out of the world, so rays, sweeps and
// its pairs still find it. The static flag keeps it from joining islands meanwhile. The list of
// live bodies is kept by Impl::Park, which calls this.
void RestingDynamicsWorld::Park(btRigidBody& body) {
    body.setUserIndex3(kParked);
    body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
    ++parked_;
    listsChanged_ = true;
}

// Between steps the changed flag is enough, as the next step builds its lists anew. Within a step
// the body is inserted into the running lists by hand, in the order of the whole lists, because
// the solver's result depends on the order of its input.
void RestingDynamicsWorld::Unpark(btRigidBody& body) {
    body.setUserIndex3(-1);
    body.setCollisionFlags(body.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT);
    --parked_;
    listsChanged_ = true;
    if (!stepping_) return;
    // Reached within the step: it joins the step's lists where the whole lists hold it.
    const int at = body.getWorldArrayIndex();
    // Looks for the first object whose world index is not below the body's: with indexes 0, 3 and
    // 7 in the step and 5 coming back, i ends at 2.
    int i = 0;
    while (i < m_collisionObjects.size() && m_collisionObjects[i]->getWorldArrayIndex() < at) ++i;
    m_collisionObjects.push_back(&body);
    for (int k = m_collisionObjects.size() - 1; k > i; --k) m_collisionObjects[k] = m_collisionObjects[k - 1];
    m_collisionObjects[i] = &body;
    // The step's bodies keep the whole list's order: it goes after those of them that come before it there.
    int j = 0;
    // k walks the whole list while f counts the step's bodies met so far. With A B C D in the
    // whole list, A D in the step and C coming back, f is 1 on reaching C, so C goes between A and
    // D.
    for (int k = 0, f = 0; k < allBodies_.size(); ++k) {
        if (allBodies_[k] == &body) {
            j = f;
            break;
        }
        if (f < m_nonStaticRigidBodies.size() && m_nonStaticRigidBodies[f] == allBodies_[k]) ++f;
    }
    m_nonStaticRigidBodies.push_back(&body);
    for (int k = m_nonStaticRigidBodies.size() - 1; k > j; --k) m_nonStaticRigidBodies[k] = m_nonStaticRigidBodies[k - 1];
    m_nonStaticRigidBodies[j] = &body;
}

// Lends the base class shorter lists without the parked objects for the length of the step, then
// puts the whole ones back so that whatever happens between steps sees everything. An object added
// or removed during the step would be lost or come back when the lists are restored, so that must
// wait until the step is over.
int RestingDynamicsWorld::stepSimulation(btScalar timeStep, int maxSubSteps, btScalar fixedTimeStep) {
    // The step's lists are worked out again only when the world's lists or the parked bodies changed.
    if (listsChanged_) {
        stepObjects_.resize(0);
        stepBodies_.resize(0);
        for (int i = 0; i < m_collisionObjects.size(); ++i)
            if (!Parked(*m_collisionObjects[i])) stepObjects_.push_back(m_collisionObjects[i]);
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i)
            if (!Parked(*m_nonStaticRigidBodies[i])) stepBodies_.push_back(m_nonStaticRigidBodies[i]);
        // Cleared before the step runs, so that an Unpark within it sets the flag again and the
        // body is in the next step's lists too.
        listsChanged_ = false;
    }
    allObjects_ = m_collisionObjects;
    allBodies_ = m_nonStaticRigidBodies;
    m_collisionObjects = stepObjects_;
    m_nonStaticRigidBodies = stepBodies_;
    stepping_ = true;
    const int steps = btDiscreteDynamicsWorld::stepSimulation(timeStep, maxSubSteps, fixedTimeStep);
    stepping_ = false;
    m_collisionObjects = allObjects_;
    m_nonStaticRigidBodies = allBodies_;
    return steps;
}

template <class Take>
void RestingDynamicsWorld::StepPairs(btAlignedObjectArray<btBroadphasePair*>& out, const Take& take) {
    // Gathers the cached pairs that have a side in the current object list and that `take`
    // accepts. A pair is on the lists of both its sides, so its record is stamped with the number
    // of this walk and passed over the second time. The results point into the cache's own array
    // and hold only until pairs are added or removed.
    out.resize(0);
    btOverlappingPairCache* cache = getPairCache();
    const unsigned long walk = links_.NewWalk();
    for (int i = 0; i < m_collisionObjects.size(); ++i) {
        const btBroadphaseProxy* handle = m_collisionObjects[i]->getBroadphaseHandle();
        const auto* list = handle ? links_.Of(handle) : nullptr;
        if (!list) continue;
        for (PairRecord* r : *list) {
            if (r->walk == walk) continue;
            r->walk = walk;
            if (!take(*ClientOf(r->proxy[0]), *ClientOf(r->proxy[1]))) continue;
            if (btBroadphasePair* pair = cache->findPair(r->proxy[0], r->proxy[1])) out.push_back(pair);
        }
    }
    // The cache's array order, the order Bullet's own walks take them in.
    out.quickSort([](const btBroadphasePair* a, const btBroadphasePair* b) { return a < b; });
}

// Outside a step this is Bullet's full pass. Within one it goes through the same stages, bounds,
// pairs and narrow phase, but gives the near callback only the solid pairs reached from the step's
// objects, so pairs among parked and still objects cost nothing.
void RestingDynamicsWorld::performDiscreteCollisionDetection() {
    if (!stepping_) return btDiscreteDynamicsWorld::performDiscreteCollisionDetection();
    updateAabbs();
    computeOverlappingPairs();
    // Bullet's narrow phase passes over a pair whose objects both sleep; every object that does not is in the
    // step, and the near callback passes over triggers.
    StepPairs(stepPairs_, [](const btCollisionObject& a, const btCollisionObject& b) {
        auto* pa = PhysicsWorld::Impl::ProxyOf(&a);
        auto* pb = PhysicsWorld::Impl::ProxyOf(&b);
        return pa && pb && !pa->trigger && !pb->trigger;
    });
    btCollisionDispatcher& dispatcher = *static_cast<btCollisionDispatcher*>(getDispatcher());
    for (int i = 0; i < stepPairs_.size(); ++i)
        (*dispatcher.getNearCallback())(*stepPairs_[i], dispatcher, getDispatchInfo());
}

void RestingDynamicsWorld::IslandPairs(btAlignedObjectArray<btBroadphasePair*>& out) {
    StepPairs(out, [](const btCollisionObject& a, const btCollisionObject& b) {
        return a.mergesSimulationIslands() && b.mergesSimulationIslands();
    });
}

// Sets the hooks before any object is added: the filter decides which pairs are stored, the ghost
// callback mirrors them into links, and the near callback handles the narrow phase. With the last
// setting Bullet refreshes the bounds of active objects only, so code that places a resting object
// must update its bounds itself.
PhysicsWorld::Impl::Impl(PhysicsWorld& owner) : owner(owner) {
    filter = std::make_unique<PairFilter>(*this);
    dynamics.getPairCache()->setOverlapFilterCallback(filter.get());
    dispatcher.setNearCallback(NearCallback);
    broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&links);
    dynamics.setForceUpdateAllAabbs(false);
}

// Constraints refer to bodies, so the joints go first, and everything leaves Bullet's world before
// the proxies that own the objects are freed. The observers are taken off so that no transform
// calls a proxy that is gone.
PhysicsWorld::Impl::~Impl() {
    for (auto& j : joints) RemoveJoint(*j);
    for (auto& [id, p] : colliders) {
        RemoveObject(*p);
        if (p->collider) p->collider->transform().RemoveObserver(*p);
    }
    for (auto& b : bodies) RemoveBody(*b);
}

// Decides which pairs may exist at all. Colliders of one body ignore each other, a trigger pair
// needs a side that moves, and a solid pair needs a side that is the shape of a dynamic body, so
// static and kinematic colliders do not meet. ProcessContacts asks again for trigger pairs, whose
// answer may have changed since the pair was found.
bool PhysicsWorld::Impl::PairAllowed(const ColliderProxy& a, const ColliderProxy& b) const {
    if (&a == &b) return false;
    if (a.body && a.body == b.body) return false;
    if (!LayersCollide(a.layer, b.layer)) return false;
    if (a.trigger || b.trigger) return a.moving() || b.moving();
    bool dynA = a.bodyShape && a.body->dynamic();
    bool dynB = b.bodyShape && b.body->dynamic();
    return dynA || dynB;
}

bool PhysicsWorld::Impl::Overlap(const btConvexShape& a, const btTransform& ta, const btConvexShape& b,
                                 const btTransform& tb) {
    // Only whether they overlap matters, so GJK runs without a penetration-depth solver: for shapes that
    // overlap it ends without a result instead of paying for the depth.
    btVoronoiSimplexSolver simplex;
    btGjkPairDetector gjk(&a, &b, &simplex, nullptr);
    btGjkPairDetector::ClosestPointInput input;
    input.m_transformA = ta;
    input.m_transformB = tb;
    btPointCollector result;
    gjk.getClosestPoints(input, result, nullptr);
    // GJK gives no result when the cores of the shapes overlap. If only their margins do, the
    // distance is zero or negative: a Bullet sphere is all margin, so two of radius 1 with centers
    // 1.5 apart give 1.5 - 2 = -0.5.
    return !result.m_hasResult || result.m_distance <= 0;
}

// Called by the transform this proxy observes. An awake proxy needs no notice, since SyncPoses
// compares its version anyway.
void ColliderProxy::OnTransformChanged() {
    if (asleep) world->Wake(*this);
}

// Puts the collider back among those that SyncPoses and ProcessContacts look at, and returns its
// frozen contacts to the live lists so that their end can be noticed. Wake and Unpark call each
// other; that ends because Unpark clears `parked` before it gets here.
void PhysicsWorld::Impl::Wake(ColliderProxy& p) {
    p.asleep = false;
    awake.emplace(p.id, &p);
    Unfreeze(p);
    if (p.body && p.body->parked) Unpark(*p.body);
}

// Placed before that step (a query between steps places what moved with the step's own number).
bool PhysicsWorld::Impl::StillSince(const ColliderProxy& p, unsigned long step) {
    // The comparison is strict: if the answer was found in step 8 and the collider was placed
    // under number 8 too, the move may have come after the test, so the pair is tested again.
    if (p.bodyShape) return p.body->parked && p.body->parkedAt < step;
    return !p.moving() && p.movedAt < step;
}

void PhysicsWorld::Impl::Park(BodyProxy& b) {
    std::erase(liveBodies, &b);
    dynamics.Park(*b.body);
    b.parked = true;
    b.parkedAt = steps;
    b.velocityBefore = b.body->getLinearVelocity();  // as each step would find it while it sleeps
    // The owner takes over the version the body recorded, so that SyncPoses does not mistake the
    // pose WriteBack stored for a move by the game and unpark the body at once. The owner must
    // exist, which ParkSleepers checks.
    b.owner->version = b.version;
}

// Brings a parked body back into the steps, at its place by registration order in liveBodies, then
// wakes its collider and its mates. `parked` is cleared and the mate list moved out before the
// recursion, so bodies linked in a ring are each handled once and the calls come to an end.
void PhysicsWorld::Impl::Unpark(BodyProxy& b) {
    if (!b.parked) return;
    dynamics.Unpark(*b.body);
    b.parked = false;
    liveBodies.insert(std::upper_bound(liveBodies.begin(), liveBodies.end(), &b,
                                       [](const BodyProxy* x, const BodyProxy* y) { return x->order < y->order; }),
                      &b);
    b.wokenAt = steps;
    if (b.owner) Wake(*b.owner);
    auto mates = std::move(b.mates);
    b.mates.clear();
    for (auto* m : mates) {
        std::erase(m->mates, &b);
        Unpark(*m);
    }
}

// Bodies Bullet has put to sleep, alone (no joint), and not taken back in during this step.
void PhysicsWorld::Impl::ParkSleepers() {
    std::vector<BodyProxy*> parkedNow;
    for (BodyProxy* b : LiveBodies()) {
        // A dirty body is about to be rebuilt, and one whose transform version differs has a pose
        // that Bullet has not seen yet, so both stay in the step.
        if (b->parked || !b->inWorld || b->kinematic || !b->owner || b->dirty || b->wokenAt == steps ||
            b->body->getActivationState() != ISLAND_SLEEPING || b->rigidbody->transform().version() != b->version)
            continue;
        if (std::any_of(joints.begin(), joints.end(), [&](auto& j) { return j->a == b || j->b == b; }))
            continue;
        Park(*b);
        parkedNow.push_back(b);
    }
    // Two dynamic bodies in a pair share an island in Bullet, whose bodies wake together.
    for (BodyProxy* x : parkedNow) {
        // This is a second pass because `parked` has to be settled first: two bodies parked by the
        // same call then find each other whichever came first. Links go on both sides, so Unpark
        // can follow them from either body.
        const btBroadphaseProxy* handle = x->body->getBroadphaseHandle();
        const auto* list = handle ? links.Of(handle) : nullptr;
        if (!list) continue;
        for (const PairRecord* r : *list) {
            auto* c = ProxyOf(ClientOf(r->proxy[r->proxy[0] == handle ? 1 : 0]));
            if (!c || !c->bodyShape || c->body->kinematic) continue;
            BodyProxy* y = c->body;
            // One still in the step wakes the other through the pair itself (see NearCallback).
            if (x == y || !y->parked) continue;
            if (std::find(x->mates.begin(), x->mates.end(), y) == x->mates.end()) {
                x->mates.push_back(y);
                y->mates.push_back(x);
            }
        }
    }
}

// Queues the collider for a rebuild, once however often it is marked, and wakes it so that its
// contacts are looked at again. The flag guards the queue, so whoever takes an entry out to build
// it must clear the flag, as SyncStructure does.
void PhysicsWorld::Impl::MarkDirty(ColliderProxy& p) {
    Wake(p);
    if (!p.dirty) {
        p.dirty = true;
        dirtyColliders.push_back(&p);
    }
}
void PhysicsWorld::Impl::MarkDirty(BodyProxy& b) {
    if (!b.dirty) {
        b.dirty = true;
        dirtyBodies.push_back(&b);
    }
}
void PhysicsWorld::Impl::MarkDirty(JointProxy& j) {
    if (!j.dirty) {
        j.dirty = true;
        dirtyJoints.push_back(&j);
    }
}

// A Bullet shape sits centered on its origin, so the scaled center is turned into world space and
// added to the position: center (1, 0, 0) under scale 2 and a quarter turn about z moves the pose
// by (0, 2, 0).
btTransform PhysicsWorld::Impl::ColliderPose(const ColliderProxy& p) const {
    const Transform& t = p.collider->transform();
    Quaternion q = t.rotation();
    Vector3 pos = t.position() + q * p.scaledCenter;
    return btTransform(ToBt(q), ToBt(pos));
}

// Takes the collider's own object out by the way it went in. One that lives in the broadphase only
// is unknown to the dynamics world, so its pairs are cleaned and its handle destroyed here. If
// nothing is in the world, only the flags are reset. A shape lent to a body is left to RemoveBody.
void PhysicsWorld::Impl::RemoveObject(ColliderProxy& p) {
    if (p.inWorld && p.own && p.broadphaseOnly) {
        if (btBroadphaseProxy* handle = p.own->getBroadphaseHandle()) {
            broadphase.getOverlappingPairCache()->cleanProxyFromPairs(handle, &dispatcher);
            broadphase.destroyProxy(handle, &dispatcher);
            p.own->setBroadphaseHandle(nullptr);
        }
    } else if (p.inWorld && p.own) {
        dynamics.removeCollisionObject(p.own.get());
    }
    p.inWorld = false;
    p.broadphaseOnly = false;
}

// The constraint leaves the world before it is freed, and the component loses its pointer to the
// proxy. The proxy itself stays, so marking it dirty later lets BuildJoint try again.
void PhysicsWorld::Impl::RemoveJoint(JointProxy& j) {
    if (j.constraint) dynamics.removeConstraint(j.constraint.get());
    j.constraint.reset();
    j.a = j.b = nullptr;
    if (j.joint) j.joint->proxy_ = nullptr;
}

// Unparking comes first, so that the static flag and the parked count are put right and the mates,
// which may have rested on this body, wake up. Bullet's body object is kept for a later rebuild.
void PhysicsWorld::Impl::RemoveBody(BodyProxy& b) {
    Unpark(b);
    if (b.inWorld && b.body) dynamics.removeRigidBody(b.body.get());
    b.inWorld = false;
}

// Gives the collider a collision object of its own, as triggers, colliders without a body and
// those that are not their body's shape need. The object is taken out and added again even if it
// was there, which has its pairs filtered anew. Without a shape nothing happens.
void PhysicsWorld::Impl::ConfigureOwnObject(ColliderProxy& p) {
    if (!p.shape) return;
    RemoveObject(p);
    if (!p.own) {
        p.own = std::make_unique<btCollisionObject>();
        p.own->setUserIndex2(-1);  // no pair list yet (PairLinks)
    }
    p.own->setCollisionShape(p.shape.get());
    p.own->setUserPointer(&p);
    int flags = btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (!p.trigger) flags = p.moving() ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    p.own->setCollisionFlags(flags);
    p.own->setWorldTransform(ColliderPose(p));
    p.movedAt = steps;
    p.object = p.own.get();
    if (p.moving()) {
        // Bullet refreshes only active objects here, so one that moves must not fall asleep, or
        // its bounds would stay behind.
        p.own->forceActivationState(DISABLE_DEACTIVATION);
        dynamics.addCollisionObject(p.own.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    } else {
        // Bullet walks every object it holds each step, so one that does not move lives in the broadphase only:
        // pairs, sweeps and rays find it there, and SyncPoses moves its bounds when its transform changes.
        p.own->forceActivationState(ISLAND_SLEEPING);
        btVector3 min, max;
        p.own->getCollisionShape()->getAabb(p.own->getWorldTransform(), min, max);
        p.own->setBroadphaseHandle(broadphase.createProxy(min, max, p.shape->getShapeType(), p.own.get(),
                                                          btBroadphaseProxy::DefaultFilter,
                                                          btBroadphaseProxy::AllFilter, &dispatcher));
        // createProxy was given the bare bounds of the shape; this widens them by Bullet's contact
        // threshold, as for the objects in its world.
        dynamics.updateSingleAabb(p.own.get());
        p.broadphaseOnly = true;
    }
    p.inWorld = true;
    boundsMoved = true;
}

// Reads shape, scale, trigger flag, layer and body link anew from the component. A solid collider
// on the Rigidbody's own object is then left without a collision object until BuildBody picks the
// body's shape; any other, such as one on a child object, gets its own here. If it was lent to a
// body before, that body is marked dirty so that it takes up the new shape.
void PhysicsWorld::Impl::BuildCollider(ColliderProxy& p) {
    Collider& c = *p.collider;
    RemoveObject(p);
    if (p.bodyShape && p.body) MarkDirty(*p.body);
    p.bodyShape = false;
    ColliderShape s = c.Shape();
    p.scale = c.transform().lossyScale();
    // Unlike the size in MakeShape, the center keeps the sign of the scale: center x 1 under scale
    // -2 lies at -2, on the mirrored side.
    p.scaledCenter = s.center * p.scale;
    p.shape = MakeShape(s, p.scale, c.isTrigger());
    // Overlap memos record this count, so an answer found with the earlier shape no longer
    // matches.
    ++p.shapeBuilds;
    p.trigger = c.isTrigger();
    p.controller = dynamic_cast<CharacterController*>(&c) != nullptr;
    p.layer = ClampLayer(c.gameObject().layer());
    p.version = c.transform().version();
    Rigidbody* rb = p.controller ? nullptr : c.gameObject().GetComponentInParent<Rigidbody>();
    p.body = rb ? rb->proxy_ : nullptr;
    // A controller is not part of any body, but the Rigidbody above it is still remembered here,
    // so that contact events can name it and reach its object.
    p.attached.Reset(p.controller ? c.gameObject().GetComponentInParent<Rigidbody>() : rb);
    if (p.body && !p.trigger && &rb->gameObject() == &c.gameObject()) {
        // May become the body's shape; the body decides.
        MarkDirty(*p.body);
        p.object = nullptr;
        return;
    }
    ConfigureOwnObject(p);
}

// Takes the body out of the world, picks the collider that lends it its shape, reads every setting
// from the component and adds it back. The shape comes from the solid collider on the same object
// with the lowest id, the first one registered. SyncStructure builds dirty colliders first,
// because this needs their shapes and body links.
void PhysicsWorld::Impl::BuildBody(BodyProxy& b) {
    Rigidbody& rb = *b.rigidbody;
    // A dynamic body keeps its motion through a rebuild; one that was kinematic starts from rest.
    bool wasDynamic = b.body && !b.kinematic;
    btVector3 linear = wasDynamic ? b.body->getLinearVelocity() : ToBt(rb.pendingVelocity_);
    btVector3 angular = wasDynamic ? b.body->getAngularVelocity() : ToBt(rb.pendingAngularVelocity_);
    RemoveBody(b);
    ColliderProxy* owner = nullptr;
    for (Collider* c : rb.gameObject().GetComponents<Collider>()) {
        ColliderProxy* p = c->proxy_;
        if (!p || p->trigger || p->controller || p->body != &b) continue;
        if (!owner || p->id < owner->id) owner = p;
    }
    // Solid colliders of the object that are not the shape follow the body on their own.
    for (Collider* c : rb.gameObject().GetComponents<Collider>()) {
        ColliderProxy* p = c->proxy_;
        if (!p || p == owner || p->body != &b || p->trigger || p->controller) continue;
        // One already in the world by itself stays as it is. This catches a collider that
        // BuildCollider left without an object and one that has just lost its place as the body's
        // shape.
        if (!p->inWorld || p->bodyShape) {
            p->bodyShape = false;
            ConfigureOwnObject(*p);
        }
    }
    if (b.owner && b.owner != owner && colliders.count(b.owner->id) && b.owner->bodyShape) {
        b.owner->bodyShape = false;
        ConfigureOwnObject(*b.owner);
    }
    if (owner) {
        RemoveObject(*owner);
        owner->bodyShape = true;
    }
    b.owner = owner;

    btCollisionShape* shape = owner ? static_cast<btCollisionShape*>(owner->shape.get()) : nullptr;
    // Without a solid collider the body still moves, on an empty shape. Its user pointer is then
    // null, so it forms no pairs.
    if (!shape) {
        if (!b.empty) b.empty = std::make_unique<btEmptyShape>();
        shape = b.empty.get();
    }
    b.kinematic = rb.isKinematic();
    // Mass 0 tells Bullet that a body cannot be pushed, so a dynamic one gets at least 1e-4.
    // Without an owner the inertia stays zero, and Bullet does not let torques turn such a body.
    float mass = b.kinematic ? 0.0f : std::max(rb.mass(), 1e-4f);
    btVector3 inertia(0, 0, 0);
    if (!b.kinematic && owner) shape->calculateLocalInertia(mass, inertia);
    if (!b.body) {
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        b.body = std::make_unique<btRigidBody>(info);
        b.body->setUserIndex2(-1);  // no pair list yet (PairLinks)
    } else {
        b.body->setCollisionShape(shape);
        b.body->setMassProps(mass, inertia);
        b.body->updateInertiaTensor();
    }
    b.body->setUserPointer(owner);
    if (owner) owner->object = b.body.get();
    // Bullet marks a body of mass 0 as static when its mass is set, so the flags are worked out
    // after that. A kinematic body has to carry the kinematic flag alone to count as one that
    // moves.
    int flags = b.body->getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    b.body->setCollisionFlags(flags);
    b.body->setDamping(std::clamp(rb.drag(), 0.0f, 1.0f), std::clamp(rb.angularDrag(), 0.0f, 1.0f));
    b.body->setAngularFactor(rb.freezeRotation() ? 0.0f : 1.0f);
    b.body->setFlags(rb.useGravity() ? 0 : BT_DISABLE_WORLD_GRAVITY);

    const Transform& t = rb.transform();
    // The body's origin is the center of its shape, not the object's position, so the turned
    // center is added here and in SyncPoses and taken off again in WriteBack. The three must
    // agree, or the object would drift at every step.
    Vector3 center = owner ? owner->scaledCenter : Vector3(0);
    Quaternion q = t.rotation();
    btTransform pose(ToBt(q), ToBt(t.position() + q * center));
    b.body->setWorldTransform(pose);
    b.body->setInterpolationWorldTransform(pose);
    b.version = t.version();

    dynamics.addRigidBody(b.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    boundsMoved = true;
    // addRigidBody gives the world's gravity to a body that does not refuse it, so the body's own
    // value is set after the adding.
    b.body->setGravity(rb.useGravity() ? dynamics.getGravity() : btVector3(0, 0, 0));
    if (b.kinematic) {
        b.body->setLinearVelocity(btVector3(0, 0, 0));
        b.body->setAngularVelocity(btVector3(0, 0, 0));
        b.body->setActivationState(DISABLE_DEACTIVATION);
    } else if (rb.sleepRequested_) {
        // The requested sleep wins over the motion carried through the rebuild: the velocities are
        // cleared, so the body does not resume its old course when something wakes it.
        b.body->setLinearVelocity(btVector3(0, 0, 0));
        b.body->setAngularVelocity(btVector3(0, 0, 0));
        b.body->forceActivationState(ISLAND_SLEEPING);
    } else {
        b.body->setLinearVelocity(linear);
        b.body->setAngularVelocity(angular);
        b.body->forceActivationState(ACTIVE_TAG);
        b.body->activate(true);
    }
    b.inWorld = true;
    // The joints of this body hold pivots in the space of the old pose and are built again. Joints
    // without a constraint are marked as well, since this may be the body they were waiting for.
    for (auto& j : joints)
        if (j->a == &b || j->b == &b || !j->constraint) MarkDirty(*j);
}

// Makes the constraint as soon as the bodies it needs exist. If the joint's own body or the
// connected one has not been built, it returns with nothing made, and BuildBody marks the joint
// again when a body appears. Without a connected body the joint is pinned to a fixed point in the
// world.
void PhysicsWorld::Impl::BuildJoint(JointProxy& j) {
    if (j.constraint) dynamics.removeConstraint(j.constraint.get());
    j.constraint.reset();
    j.a = j.b = nullptr;
    CharacterJoint& joint = *j.joint;
    joint.proxy_ = nullptr;
    Rigidbody* own = joint.gameObject().GetComponent<Rigidbody>();
    if (!own || !own->proxy_ || !own->proxy_->body) return;
    Rigidbody* other = joint.connectedBody();
    BodyProxy* b = other && other->proxy_ && other->proxy_->body ? other->proxy_ : nullptr;
    if (other && !b) return;  // waits for the connected body
    btRigidBody& bodyA = *own->proxy_->body;
    btVector3 worldAnchor = ToBt(joint.transform().TransformPoint(joint.anchor()));
    // The one world anchor is expressed in the space of each body, so the joint starts without any
    // pull at the poses they have now.
    btVector3 pivotA = bodyA.getWorldTransform().inverse() * worldAnchor;
    if (b) {
        btVector3 pivotB = b->body->getWorldTransform().inverse() * worldAnchor;
        j.constraint = std::make_unique<btPoint2PointConstraint>(bodyA, *b->body, pivotA, pivotB);
    } else {
        j.constraint = std::make_unique<btPoint2PointConstraint>(bodyA, pivotA);
    }
    j.a = own->proxy_;
    j.b = b;
    // The second argument keeps the linked bodies from colliding with each other.
    dynamics.addConstraint(j.constraint.get(), true);
    bodyA.activate(true);
    joint.proxy_ = &j;
}

// Works off the dirty queues in order of need: colliders provide the shapes for bodies, and bodies
// the ends for joints. A build can queue more work, so each queue is moved out before it is walked
// and the loop goes on until both are empty. The dirty flag is cleared before the build so that
// the build itself can mark the proxy again.
void PhysicsWorld::Impl::SyncStructure() {
    while (!dirtyColliders.empty() || !dirtyBodies.empty()) {
        auto cs = std::move(dirtyColliders);
        dirtyColliders.clear();
        for (auto* p : cs) {
            p->dirty = false;
            BuildCollider(*p);
        }
        auto bs = std::move(dirtyBodies);
        dirtyBodies.clear();
        for (auto* b : bs) {
            b->dirty = false;
            BuildBody(*b);
        }
    }
    auto js = std::move(dirtyJoints);
    dirtyJoints.clear();
    for (auto* j : js) {
        j->dirty = false;
        BuildJoint(*j);
    }
}

// Carries changes of transform and layer into Bullet, first for the awake colliders and then for
// the live bodies. Each proxy remembers the transform version it last saw, so one that did not
// move costs a comparison. A new layer or scale needs a rebuild, for which the method runs itself
// again; by then the proxy holds the new values and the second round has nothing left to rebuild
// on their account.
void PhysicsWorld::Impl::SyncPoses() {
    SyncStructure();
    bool rebuilt = false;
    auto sync = [&](ColliderProxy& p) {
        const Transform& t = p.collider->transform();
        int layer = ClampLayer(p.collider->gameObject().layer());
        if (layer != p.layer) {
            MarkDirty(p);
            rebuilt = true;
            return;
        }
        if (t.version() == p.version) return;
        p.version = t.version();
        // A parked body is out of liveBodies, so it is unparked here for the loop over the bodies
        // below to give it the new pose.
        if (p.body && p.body->parked) Unpark(*p.body);
        if (t.lossyScale() != p.scale) {
            MarkDirty(p);
            rebuilt = true;
            return;
        }
        // The shape of a body moves with the body, so only colliders with an object of their own
        // are placed here.
        if (p.bodyShape || !p.inWorld) return;
        p.own->setWorldTransform(ColliderPose(p));
        p.movedAt = steps;
        dynamics.updateSingleAabb(p.own.get());
        boundsMoved = true;
    };
    std::vector<unsigned long> resting;
    for (auto& [id, p] : awake) {
        sync(*p);
        // Such colliders need no look at every step, so they leave the awake set and come back
        // through OnTransformChanged or a rebuild. Their ids are collected first because erasing
        // during the walk would invalidate its iterator.
        if (!p->dirty && !p->scanned()) resting.push_back(id);
    }
    for (unsigned long id : resting) {
        auto it = awake.find(id);
        it->second->asleep = true;
        awake.erase(it);
        // The collider may have been placed only just now, so ProcessContacts must still look at
        // its pairs once more.
        restedSinceContacts.push_back(id);
    }
    for (BodyProxy* b : LiveBodies()) {
        if (!b->inWorld || b->parked) continue;  // its shape's collider watches its transform
        const Transform& t = b->rigidbody->transform();
        if (t.version() == b->version) continue;
        b->version = t.version();
        Vector3 center = b->owner ? b->owner->scaledCenter : Vector3(0);
        Quaternion q = t.rotation();
        btTransform pose(ToBt(q), ToBt(t.position() + q * center));
        b->body->setWorldTransform(pose);
        // A dynamic body is teleported, so its interpolation pose follows at once. A kinematic one
        // keeps the old pose there, since Bullet works out its velocity from the difference
        // between the two and pushes other bodies accordingly.
        if (!b->kinematic) {
            b->body->setInterpolationWorldTransform(pose);
            if (!b->rigidbody->sleepRequested_) b->body->activate(true);
        }
        dynamics.updateSingleAabb(b->body.get());
        boundsMoved = true;
    }
    if (rebuilt) SyncPoses();
}

// Hands the forces gathered since the last step to Bullet and clears them so that they act once;
// bodies skipped here keep theirs. The velocity is noted before the solver changes it, because
// contact events report the speed at which the bodies met.
void PhysicsWorld::Impl::ApplyPendingForces() {
    for (BodyProxy* b : LiveBodies()) {
        if (!b->inWorld || b->kinematic || b->parked) continue;
        b->velocityBefore = b->body->getLinearVelocity();
        if (!b->pendingForce.isZero()) b->body->applyCentralForce(b->pendingForce);
        if (!b->pendingTorque.isZero()) b->body->applyTorque(b->pendingTorque);
        b->pendingForce.setZero();
        b->pendingTorque.setZero();
    }
}

// Copies the poses of the active dynamic bodies to their transforms and takes the center offset
// off again: a body at (0, 5, 0) with center (0, 1, 0) and no turn puts its object at (0, 4, 0).
void PhysicsWorld::Impl::WriteBack() {
    // A parked body sleeps, so it has nothing to write.
    for (BodyProxy* b : LiveBodies()) {
        if (!b->inWorld || b->kinematic || !b->body->isActive()) continue;
        Transform& t = b->rigidbody->transform();
        const btTransform& pose = b->body->getWorldTransform();
        Quaternion q = FromBt(pose.getRotation());
        Vector3 center = b->owner ? b->owner->scaledCenter : Vector3(0);
        t.SetPositionAndRotation(FromBt(pose.getOrigin()) - q * center, q);
        // Recording the new version here and on the owner marks the change as physics' own.
        // Otherwise the next SyncPoses would take it for a move by the game and activate the body,
        // which could then not fall asleep.
        b->version = t.version();
        boundsMoved = true;
        if (b->owner) b->owner->version = t.version();
    }
}

// Tells whether any component of `go` wants stay events, from a cache that holds for as long as
// both the object and its components version are the same. Slot 0 is for the collider's own object
// and slot 1 for its body's, so the two do not push each other out.
bool PhysicsWorld::Impl::HearsStay(ColliderProxy& p, int target, const GameObject* go) {
    auto& known = p.hearsStay[target];
    if (known.object != go || known.components != go->componentsVersion()) {
        known.object = go;
        known.components = go->componentsVersion();
        known.hears = std::any_of(go->components().begin(), go->components().end(),
                                  [](const auto& c) { return c->hearsTriggerStay(); });
    }
    return known.hears;
}

// Asks for the collider's own object first and then for its body's, the same targets that
// ProcessContacts delivers to. If the body sits on the same object, one question is enough.
bool PhysicsWorld::Impl::HearsStay(ColliderProxy& p) {
    if (!p.collider) return false;
    const GameObject* own = &p.collider->gameObject();
    if (HearsStay(p, 0, own)) return true;
    Rigidbody* rb = p.attached.Get();
    return rb && &rb->gameObject() != own && HearsStay(p, 1, &rb->gameObject());
}

// Sets aside a contact whose sides both rest; the caller drops it from the live list. Both
// colliders note it, so whichever wakes first can give it back. Trigger contacts (kind 0) that
// someone hears stay also go into frozenHearing, which must remain sorted because ProcessContacts
// merges it and TakeFrozen searches it by halving.
void PhysicsWorld::Impl::Freeze(int kind, const Key& k, ColliderProxy& a, ColliderProxy& b) {
    a.frozen[kind].push_back(k);
    b.frozen[kind].push_back(k);
    ++frozenCount[kind];
    if (kind == 0 && (HearsStay(a) || HearsStay(b)))
        frozenHearing.insert(std::lower_bound(frozenHearing.begin(), frozenHearing.end(), k), k);
}

// Takes the collider's held contacts off both sides; `back` receives each.
template <class Back>
static void TakeFrozen(PhysicsWorld::Impl& m, ColliderProxy& p, const Back& back) {
    for (int kind = 0; kind < 2; ++kind) {
        if (p.frozen[kind].empty()) continue;
        auto held = std::move(p.frozen[kind]);
        p.frozen[kind].clear();
        for (const auto& k : held) {
            // The other collider holds the same key, so its copy is removed too, by putting its
            // last entry in the gap; these lists have no order to keep. The count then drops once
            // per pair, as Freeze raised it once.
            if (ColliderProxy* other = m.Find(k.first == p.id ? k.second : k.first)) {
                auto& list = other->frozen[kind];
                auto it = std::find(list.begin(), list.end(), k);
                if (it != list.end()) {
                    *it = list.back();
                    list.pop_back();
                }
            }
            --m.frozenCount[kind];
            if (kind == 0) {
                auto it = std::lower_bound(m.frozenHearing.begin(), m.frozenHearing.end(), k);
                if (it != m.frozenHearing.end() && *it == k) m.frozenHearing.erase(it);
            }
            back(kind, k);
        }
    }
}

void PhysicsWorld::Impl::Unfreeze(ColliderProxy& p) {
    TakeFrozen(*this, p, [this](int kind, const Key& k) {
        (kind == 0 ? triggerContacts : collisionContacts).push_back(k);
        // The keys are appended out of order, and ProcessContacts needs sorted lists for its
        // comparisons, so it sorts them when this is set.
        liveUnsorted = true;
    });
}

// Used when a collider goes away: its held contacts are dropped instead of returned to the live
// lists, so no exit event comes of them.
void PhysicsWorld::Impl::ForgetFrozen(ColliderProxy& p) {
    TakeFrozen(*this, p, [](int, const Key&) {});
}

// Components came or went somewhere: which held contacts someone hears stay is worked out again.
void PhysicsWorld::Impl::RefreshFrozenHearing() {
    hearingAt = GameObject::latestComponentsVersion();
    frozenHearing.clear();
    if (frozenCount[0] == 0) return;
    for (auto& [id, p] : colliders)
        for (const Key& k : p->frozen[0]) {
            // The key is held by both of its colliders; only the one with the smaller id, first in
            // the key, adds it, so it appears once.
            if (k.first != id) continue;
            ColliderProxy* other = Find(k.second);
            if (HearsStay(*p) || (other && HearsStay(*other))) frozenHearing.push_back(k);
        }
    std::sort(frozenHearing.begin(), frozenHearing.end());
}

// Removes every contact, held or live, that names the id. ProcessContacts looks up the colliders
// of ended solid contacts without checking for null, so no key of an unregistered collider may be
// left behind. It must run while the id can still be found, or the held contacts would be missed.
void PhysicsWorld::Impl::DropContacts(unsigned long id) {
    if (ColliderProxy* p = Find(id)) ForgetFrozen(*p);
    auto gone = [id](const Key& k) { return k.first == id || k.second == id; };
    triggerContacts.erase(std::remove_if(triggerContacts.begin(), triggerContacts.end(), gone), triggerContacts.end());
    collisionContacts.erase(std::remove_if(collisionContacts.begin(), collisionContacts.end(), gone),
                            collisionContacts.end());
}

namespace {

enum class EventKind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionExit };

// Describes a solid contact as one side sees it. `flip` is set when self is the manifold's body 1,
// and turns both velocity and normals round. If body 0 falls at (0, -3, 0) on a still floor, it
// hears (0, -3, 0) and the floor hears (0, 3, 0).
Collision MakeCollision(const btPersistentManifold& m, bool flip, const ColliderProxy& self,
                        const ColliderProxy& other) {
    Collision c;
    c.collider = other.collider;
    c.rigidbody = other.attached.Get();
    c.gameObject = &other.collider->gameObject();
    auto velocityBefore = [](const btCollisionObject* o) {
        auto* p = PhysicsWorld::Impl::ProxyOf(o);
        // A collider with an object of its own has no noted velocity and counts as still, even
        // when a body carries it along.
        return p && p->bodyShape ? p->body->velocityBefore : btVector3(0, 0, 0);
    };
    btVector3 va = velocityBefore(m.getBody0()), vb = velocityBefore(m.getBody1());
    c.relativeVelocity = FromBt(flip ? vb - va : va - vb);
    for (int i = 0; i < m.getNumContacts(); ++i) {
        const btManifoldPoint& pt = m.getContactPoint(i);
        if (pt.getDistance() > kTouchDistance) continue;
        ContactPoint cp;
        // Bullet's normal points from body 1 toward body 0.
        cp.normal = FromBt(flip ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB);
        cp.point = FromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
        cp.separation = pt.getDistance();
        cp.thisCollider = self.collider;
        cp.otherCollider = other.collider;
        c.contacts.push_back(cp);
    }
    return c;
}

}  // namespace

// Finds the pairs that touch after the step, compares them with the pairs known before and
// delivers the enter, stay and exit events. The key lists must be sorted and free of duplicates,
// because the set operations depend on it. Nothing is delivered until all the lists are final, as
// a callback may wake or unregister colliders and change them.
void PhysicsWorld::Impl::ProcessContacts() {
    if (liveUnsorted) {
        for (auto* live : {&triggerContacts, &collisionContacts}) {
            std::sort(live->begin(), live->end());
            live->erase(std::unique(live->begin(), live->end()), live->end());
        }
        liveUnsorted = false;
    }
    if (GameObject::latestComponentsVersion() != hearingAt) RefreshFrozenHearing();

    // Only pairs with a side that moved since the last walk, or may have, can have changed: those of the
    // colliders awake now and of those that went to rest since.
    const unsigned long walk = links.NewWalk();
    auto& candidates = scratchPairs;
    candidates.clear();
    // Collects the pairs of one collider, each once: liveWalk stops a second visit to the same
    // collider, and the stamp on the record stops a second visit from the pair's other side.
    auto take = [&](ColliderProxy& p) {
        if (p.liveWalk == walk) return;
        p.liveWalk = walk;
        const btBroadphaseProxy* handle = p.object ? p.object->getBroadphaseHandle() : nullptr;
        const auto* list = handle ? links.Of(handle) : nullptr;
        if (!list) return;
        for (PairRecord* r : *list) {
            if (r->walk == walk) continue;
            r->walk = walk;
            candidates.push_back(r);
        }
    };
    // Sorted ids of the colliders awake now, and of those taken (awake, or at rest since the last walk).
    auto& awakeIds = scratchAwake;
    awakeIds.clear();
    for (auto& [id, p] : awake) {
        take(*p);
        awakeIds.push_back(id);
    }
    auto& movedIds = scratchMoved;
    movedIds = awakeIds;
    for (unsigned long id : restedSinceContacts)
        if (ColliderProxy* p = Find(id)) {
            take(*p);
            movedIds.push_back(id);
        }
    restedSinceContacts.clear();
    // The rested ids were added behind the awake ones, and the binary search in `moved` needs the
    // whole list sorted.
    std::sort(movedIds.begin(), movedIds.end());
    auto moved = [&](unsigned long id) { return std::binary_search(movedIds.begin(), movedIds.end(), id); };

    // Trigger pairs, tested exactly at the poses after the step, and solid pairs touching after it.
    auto& triggers = scratchTriggers;
    triggers.clear();
    auto& touching = scratchTouching;
    touching.clear();
    btOverlappingPairCache* cache = dynamics.getPairCache();
    for (PairRecord* r : candidates) {
        auto* a = ProxyOf(ClientOf(r->proxy[0]));
        auto* b = ProxyOf(ClientOf(r->proxy[1]));
        if (!a || !b) continue;
        if (!a->trigger && !b->trigger) {
            btBroadphasePair* pair = cache->findPair(r->proxy[0], r->proxy[1]);
            // Without an algorithm the narrow phase has not handled the pair yet, so there are no
            // contact points to read.
            if (!pair || !pair->m_algorithm) continue;
            scratchManifolds.resize(0);
            pair->m_algorithm->getAllContactManifolds(scratchManifolds);
            for (int i = 0; i < scratchManifolds.size(); ++i) {
                const btPersistentManifold* m = scratchManifolds[i];
                auto* x = ProxyOf(m->getBody0());
                auto* y = ProxyOf(m->getBody1());
                if (!x || !y || x->trigger || y->trigger) continue;
                bool touches = false;
                for (int k = 0; k < m->getNumContacts() && !touches; ++k)
                    touches = m->getContactPoint(k).getDistance() <= kTouchDistance;
                // The smaller id goes first, so the key does not depend on which side Bullet made
                // body 0.
                if (touches) touching.push_back({{std::min(x->id, y->id), std::max(x->id, y->id)}, m});
            }
            continue;
        }
        if (!PairAllowed(*a, *b)) continue;
        if (a->id > b->id) std::swap(a, b);
        const Key pair{a->id, b->id};
        OverlapMemo& memo = r->memo;
        // The memo counts only for the same two colliders with the same shapes. Ids and build
        // counts are both compared, so a record that now stands for other colliders, or a rebuilt
        // shape, is tested afresh.
        const bool known = memo.pair == pair && memo.buildsA == a->shapeBuilds && memo.buildsB == b->shapeBuilds;
        // Both sides still since the answer was found (a resting collider, a parked body): it stands.
        if (known && StillSince(*a, memo.step) && StillSince(*b, memo.step)) {
            if (memo.overlap) triggers.push_back(pair);
            continue;
        }
        const btTransform& ta = a->object->getWorldTransform();
        const btTransform& tb = b->object->getWorldTransform();
        // A side that may have moved can still be exactly where it was, and then the stored answer
        // holds and the exact test is spared.
        if (!known || !(memo.poseA == ta) || !(memo.poseB == tb)) {
            memo.pair = pair;
            memo.buildsA = a->shapeBuilds;
            memo.buildsB = b->shapeBuilds;
            memo.poseA = ta;
            memo.poseB = tb;
            btVector3 minA, maxA, minB, maxB;
            a->object->getCollisionShape()->getAabb(ta, minA, maxA);
            b->object->getCollisionShape()->getAabb(tb, minB, maxB);
            memo.overlap = TestAabbAgainstAabb2(minA, maxA, minB, maxB) && Overlap(*a->shape, ta, *b->shape, tb);
        }
        // Set whether the answer was worked out or confirmed by equal poses, so that StillSince
        // measures from the latest step in which it was known to be right.
        memo.step = steps;
        if (memo.overlap) triggers.push_back(pair);
    }
    // Contacts none of whose sides moved hold as they were.
    for (const Key& k : triggerContacts)
        if (!moved(k.first) && !moved(k.second)) triggers.push_back(k);
    std::sort(triggers.begin(), triggers.end());
    triggers.erase(std::unique(triggers.begin(), triggers.end()), triggers.end());
    std::sort(touching.begin(), touching.end(), [](auto& x, auto& y) { return x.first < y.first; });
    auto& solid = scratchSolid;
    solid.clear();
    for (auto& [k, m] : touching) solid.push_back(k);
    for (const Key& k : collisionContacts)
        if (!moved(k.first) && !moved(k.second)) solid.push_back(k);
    std::sort(solid.begin(), solid.end());
    solid.erase(std::unique(solid.begin(), solid.end()), solid.end());

    // Events name their pair by registration ids: a collider switched off (or destroyed) by an earlier
    // callback of the batch is no longer registered, and hears nothing more of it.
    struct PendingEvent {
        EventKind kind;
        Key pair;
        Collision forA, forB;  // solid contacts only
    };
    std::vector<PendingEvent> events;
    auto& exited = scratchExited;
    auto& entered = scratchEntered;
    exited.clear();
    entered.clear();
    // With (1,2) and (1,5) known before and (1,5) and (3,4) found now, (1,2) has ended, (3,4) is
    // new and (1,5) stays.
    std::set_difference(triggerContacts.begin(), triggerContacts.end(), triggers.begin(), triggers.end(),
                        std::back_inserter(exited));
    std::set_difference(triggers.begin(), triggers.end(), triggerContacts.begin(), triggerContacts.end(),
                        std::back_inserter(entered));
    std::swap(triggerContacts, triggers);  // triggers now holds the pairs of the step before
    auto& stays = scratchStays;
    stays.clear();
    std::set_intersection(triggerContacts.begin(), triggerContacts.end(), triggers.begin(), triggers.end(),
                          std::back_inserter(stays));

    std::vector<Key> solidExit, solidEnter;
    std::set_difference(collisionContacts.begin(), collisionContacts.end(), solid.begin(), solid.end(),
                        std::back_inserter(solidExit));
    std::set_difference(solid.begin(), solid.end(), collisionContacts.begin(), collisionContacts.end(),
                        std::back_inserter(solidEnter));
    for (auto& k : solidExit) {
        const ColliderProxy& a = *Find(k.first);
        const ColliderProxy& b = *Find(k.second);
        PendingEvent e{EventKind::CollisionExit, k, {}, {}};
        // An ended contact may have no manifold left to describe, so the event names the parties
        // and leaves the velocity zero and the contact list empty.
        e.forA = Collision{b.collider, b.attached.Get(), &b.collider->gameObject(), {}, {}};
        e.forB = Collision{a.collider, a.attached.Get(), &a.collider->gameObject(), {}, {}};
        events.push_back(std::move(e));
    }
    for (auto& k : solidEnter) {
        // The search is certain to succeed: solid pairs come from `touching` or were carried over
        // from collisionContacts, and a carried-over pair cannot be new.
        auto it = std::lower_bound(touching.begin(), touching.end(), k,
                                   [](auto& x, const Key& key) { return x.first < key; });
        const btPersistentManifold& m = *it->second;
        const ColliderProxy& a = *Find(k.first);
        const ColliderProxy& b = *Find(k.second);
        PendingEvent e{EventKind::CollisionEnter, k, {}, {}};
        // Keys are ordered by id and manifolds by Bullet, so it has to be checked which side came
        // first. The two sides then get opposite flips.
        bool aIsBody0 = ProxyOf(m.getBody0())->id == k.first;
        e.forA = MakeCollision(m, !aIsBody0, a, b);
        e.forB = MakeCollision(m, aIsBody0, b, a);
        events.push_back(std::move(e));
    }
    collisionContacts = solid;

    // Held contacts stay too, for whoever hears it.
    auto& allStays = scratchAllStays;
    allStays.clear();
    std::merge(stays.begin(), stays.end(), frozenHearing.begin(), frozenHearing.end(), std::back_inserter(allStays));
    // Contacts whose sides both rest now are held until one of them wakes.
    auto resting = [&](unsigned long id) { return !std::binary_search(awakeIds.begin(), awakeIds.end(), id); };
    // Pairs with two resting sides are frozen and the others move up to the front in their order,
    // so the live lists stay sorted. This comes after the merge above; the other way round, a pair
    // frozen just now could be in both of its inputs and be told twice that it stays.
    for (int kind = 0; kind < 2; ++kind) {
        auto& live = kind == 0 ? triggerContacts : collisionContacts;
        size_t kept = 0;
        for (const Key& k : live) {
            ColliderProxy* a = resting(k.first) && resting(k.second) ? Find(k.first) : nullptr;
            ColliderProxy* b = a ? Find(k.second) : nullptr;
            if (a && b)
                Freeze(kind, k, *a, *b);
            else
                live[kept++] = k;
        }
        live.resize(kept);
    }

    auto& scratch = scratchComponents;
    // Proxies unregistered by a callback stay allocated until the batch is delivered (with no collider),
    // so the pairs are resolved once and checked without a lookup.
    delivering = true;
    auto deliverPair = [&](EventKind kind, const Key& pair, const Collision* forA, const Collision* forB) {
        ColliderProxy* a = Find(pair.first);
        ColliderProxy* b = Find(pair.second);
        // Each side hears it, and so does the object of its body when that is another one.
        auto deliver = [&](ColliderProxy* self, ColliderProxy* other, const Collision* collision) {
            if (!self || !other || !self->collider || !other->collider) return;
            GameObject* targets[2] = {&self->collider->gameObject(), nullptr};
            if (Rigidbody* rb = self->attached.Get(); rb && &rb->gameObject() != targets[0])
                targets[1] = &rb->gameObject();
            for (int t = 0; t < 2; ++t) {
                GameObject* go = targets[t];
                if (!go) continue;
                // Most objects that rest in a trigger have nobody to tell that they are still there.
                if (kind == EventKind::TriggerStay && !HearsStay(*self, t, go)) continue;
                // The collider's object is there while the collider is registered; its body's object while the
                // body is.
                auto present = [&] {
                    if (!self->collider) return false;
                    if (t == 0) return true;
                    Rigidbody* rb = self->attached.Get();
                    return rb && &rb->gameObject() == go;
                };
                DeliverTo(*go, scratch, present, [&](Component& c) {
                    // A callback may have switched either side off.
                    if (!self->collider || !other->collider) return;
                    Collider& otherCollider = *other->collider;
                    switch (kind) {
                        case EventKind::TriggerEnter: c.OnTriggerEnter(otherCollider); break;
                        case EventKind::TriggerStay: c.OnTriggerStay(otherCollider); break;
                        case EventKind::TriggerExit: c.OnTriggerExit(otherCollider); break;
                        case EventKind::CollisionEnter: c.OnCollisionEnter(*collision); break;
                        case EventKind::CollisionExit:
                            // Components that do not implement the separate exit interface are
                            // passed over.
                            if (auto* h = dynamic_cast<ICollisionExitHandler*>(&c)) h->OnCollisionExit(*collision);
                            break;
                    }
                });
            }
        };
        deliver(a, b, forA);
        deliver(b, a, forB);
    };
    // Ended trigger contacts are told first, then new ones, then those that stay, and solid
    // contacts last. A collider that one of these callbacks unregisters is no longer found by id,
    // so the later events that name it are skipped.
    for (auto& k : exited) deliverPair(EventKind::TriggerExit, k, nullptr, nullptr);
    for (auto& k : entered) deliverPair(EventKind::TriggerEnter, k, nullptr, nullptr);
    for (auto& k : allStays) deliverPair(EventKind::TriggerStay, k, nullptr, nullptr);
    for (auto& e : events) deliverPair(e.kind, e.pair, &e.forA, &e.forB);
    delivering = false;
    // Frees the proxies that callbacks unregistered, now that the batch holds no more pointers to
    // them.
    released.clear();
}

// Takes layers and gravity from the settings asset before the first step and hooks Simulate into
// the world's physics phase. If the asset exists but does not load, `settings` keeps its defaults,
// and applying them leaves the built-in layer names with every layer colliding.
PhysicsWorld::PhysicsWorld(World& world) : world_(world), impl_(std::make_unique<Impl>(*this)) {
    PhysicsSettings settings;
    if (Resources::Exists(kSettingsPath)) {
        if (auto loaded = Resources::Load<PhysicsSettings>(kSettingsPath)) settings = *loaded;
        layers_.Apply(settings, kSettingsPath);
    } else {
        Log::Warning("Physics: no \"{}\" asset under {}; every layer collides and gravity is {}", kSettingsPath,
                     Resources::Root().string(), settings.gravity.y);
    }
    impl_->dynamics.setGravity(ToBt(settings.gravity));
    stepHook_ = world.OnPhase(Phase::Physics, 0, [this] { Simulate(world_.fixedDeltaTime()); });
}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive the service must not reach for it.
    for (auto& [id, p] : impl_->colliders) {
        p->collider->physics_ = nullptr;
        p->collider->proxy_ = nullptr;
    }
    for (auto& b : impl_->bodies) {
        b->rigidbody->physics_ = nullptr;
        b->rigidbody->proxy_ = nullptr;
    }
    for (auto& j : impl_->joints) {
        j->joint->physics_ = nullptr;
        j->joint->proxy_ = nullptr;
        j->joint->registered_ = false;
    }
}

Vector3 PhysicsWorld::gravity() const { return FromBt(impl_->dynamics.getGravity()); }

// Bullet's world passes a new gravity on to active bodies only, so the sleeping ones are told here
// as well. This does not wake them; the new value acts once something else does.
void PhysicsWorld::SetGravity(const Vector3& g) {
    impl_->dynamics.setGravity(ToBt(g));
    for (auto& b : impl_->bodies)
        if (b->body && b->rigidbody->useGravity()) b->body->setGravity(ToBt(g));
}

// Marking the colliders of both layers has their objects taken out and added again, and so
// filtered with the new matrix. The bodies are marked too, because a collider that is a body's
// shape is in the world through that body.
void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    layers_.SetCollide(a, b, !ignore);
    // Pairs already found were filtered with the old matrix.
    for (auto& [id, p] : impl_->colliders)
        if (p->layer == a || p->layer == b) impl_->MarkDirty(*p);
    for (auto& body : impl_->bodies) impl_->MarkDirty(*body);
}

// Runs one step; the order matters. Transforms go in before Bullet steps, and WriteBack comes
// before ParkSleepers, which compares the versions it recorded. The second SyncPoses brings
// colliders that hang on moved bodies to their new places before the contacts are tested. A dt of
// zero or less does nothing and keeps the pending forces.
void PhysicsWorld::Simulate(float dt) {
    if (dt <= 0) return;
    auto& m = *impl_;
    ++m.steps;
    m.SyncPoses();
    m.ApplyPendingForces();
    m.simulating = true;
    // With no substeps allowed, Bullet takes a single step of the whole dt instead of saving time
    // up in its own clock.
    m.dynamics.stepSimulation(dt, 0, dt);
    m.simulating = false;
    m.boundsMoved = false;
    m.WriteBack();
    m.ParkSleepers();
    m.SyncPoses();
    // Pairs for what moved after Bullet's own pass; when nothing did, that pass found them all.
    if (m.boundsMoved) m.broadphase.calculateOverlappingPairs(&m.dispatcher);
    m.ProcessContacts();
}

void PhysicsWorld::SyncTransforms() { impl_->SyncPoses(); }

int PhysicsWorld::triggerContactCount() const {
    // Frozen contacts are out of the live list but still hold, so they are counted in.
    return static_cast<int>(impl_->triggerContacts.size() + impl_->frozenCount[0]);
}
int PhysicsWorld::collisionContactCount() const {
    return static_cast<int>(impl_->collisionContacts.size() + impl_->frozenCount[1]);
}

// Makes the proxy and marks it dirty, which also puts it in the awake set; Bullet hears of it at
// the next SyncPoses. Registering twice does nothing. Ids only count up, so an old key cannot come
// to name a later collider.
void PhysicsWorld::Register(Collider& c) {
    if (c.proxy_) return;
    auto p = std::make_unique<ColliderProxy>();
    p->world = impl_.get();
    p->collider = &c;
    p->id = impl_->nextId++;
    c.transform().AddObserver(*p);
    c.proxy_ = p.get();
    c.physics_ = this;
    impl_->MarkDirty(*p);
    impl_->byId.emplace(p->id, p.get());
    impl_->colliders.emplace(p->id, std::move(p));
}

// Works at once, unlike registering, because the component may be destroyed right after. The
// contacts are dropped while the id can still be found, and no exit events follow. A collider that
// is not registered is ignored.
void PhysicsWorld::Unregister(Collider& c) {
    ColliderProxy* p = c.proxy_;
    if (!p) return;
    auto& m = *impl_;
    m.RemoveObject(*p);
    if (p->bodyShape && p->body) {
        // The body loses its owner and is marked dirty, so the next rebuild picks another collider
        // or the empty shape. Its Bullet object stays, so its velocity carries over.
        p->body->owner = nullptr;
        m.MarkDirty(*p->body);
        // The body still holds the shape until it is rebuilt: take it out of the world now.
        m.RemoveBody(*p->body);
        p->body->body->setCollisionShape(nullptr);
    }
    std::erase(m.dirtyColliders, p);
    m.awake.erase(p->id);
    c.transform().RemoveObserver(*p);
    m.DropContacts(p->id);
    c.proxy_ = nullptr;
    c.physics_ = nullptr;
    p->collider = nullptr;
    m.byId.erase(p->id);
    auto it = m.colliders.find(p->id);
    // ProcessContacts may still hold a pointer to this proxy while it delivers events. The proxy
    // is therefore kept until the batch is over, and the null collider tells the delivery to pass
    // over it.
    if (m.delivering) m.released.push_back(std::move(it->second));
    m.colliders.erase(it);
}

// Colliders on the object and below it that are already registered are marked, so that
// BuildCollider links them to the new body. The order number only counts up and gives the place to
// which Unpark returns the body in liveBodies.
void PhysicsWorld::Register(Rigidbody& b) {
    if (b.proxy_) return;
    auto p = std::make_unique<BodyProxy>();
    p->rigidbody = &b;
    p->order = impl_->nextBodyOrder++;
    b.proxy_ = p.get();
    b.physics_ = this;
    impl_->liveBodies.push_back(p.get());
    impl_->MarkDirty(*p);
    impl_->bodies.push_back(std::move(p));
    for (Collider* c : b.gameObject().GetComponentsInChildren<Collider>())
        if (c->proxy_) impl_->MarkDirty(*c->proxy_);
}

// Saves the velocities in the component, where BuildBody finds them if the body is registered
// again. The joints go first, because their constraints refer to the body, and are marked so that
// they are tried again. The colliders then lose their link and are rebuilt without this body.
void PhysicsWorld::Unregister(Rigidbody& b) {
    BodyProxy* p = b.proxy_;
    if (!p) return;
    auto& m = *impl_;
    if (p->body) {
        b.pendingVelocity_ = FromBt(p->body->getLinearVelocity());
        b.pendingAngularVelocity_ = FromBt(p->body->getAngularVelocity());
    }
    for (auto& j : m.joints)
        if (j->a == p || j->b == p) {
            m.RemoveJoint(*j);
            m.MarkDirty(*j);
        }
    m.RemoveBody(*p);
    std::erase(m.dirtyBodies, p);
    std::erase(m.liveBodies, p);
    for (auto& [id, c] : m.colliders)
        if (c->body == p) {
            if (c->bodyShape) {
                // The flag and both pointers have to be cleared before the rebuild: the proxy and
                // its Bullet body are freed below, and BuildCollider would otherwise follow them
                // there.
                c->bodyShape = false;
                c->object = nullptr;
            }
            c->body = nullptr;
            m.MarkDirty(*c);
        }
    b.proxy_ = nullptr;
    b.physics_ = nullptr;
    std::erase_if(m.bodies, [p](auto& x) { return x.get() == p; });
}

void PhysicsWorld::Register(CharacterJoint& j) {
    // registered_ is checked rather than proxy_, because a joint has a proxy_ only while its
    // constraint exists.
    if (j.registered_) return;
    auto p = std::make_unique<JointProxy>();
    p->joint = &j;
    j.registered_ = true;
    j.physics_ = this;
    impl_->MarkDirty(*p);
    impl_->joints.push_back(std::move(p));
}

void PhysicsWorld::Unregister(CharacterJoint& j) {
    if (!j.registered_) return;
    auto& m = *impl_;
    for (auto& p : m.joints)
        if (p->joint == &j) {
            m.RemoveJoint(*p);
            // The queue holds a plain pointer, so the entry must go before the proxy is freed, or
            // SyncStructure would reach for it.
            std::erase(m.dirtyJoints, p.get());
        }
    std::erase_if(m.joints, [&j](auto& x) { return x->joint == &j; });
    j.registered_ = false;
    j.physics_ = nullptr;
    j.proxy_ = nullptr;
}

void PhysicsWorld::MarkDirty(Collider& c) {
    if (c.proxy_) impl_->MarkDirty(*c.proxy_);
}
void PhysicsWorld::MarkDirty(Rigidbody& b) {
    if (b.proxy_) impl_->MarkDirty(*b.proxy_);
}
void PhysicsWorld::MarkDirty(CharacterJoint& j) {
    // The list is searched because proxy_ is null while the joint waits for its bodies, and a
    // waiting joint must be markable too.
    for (auto& p : impl_->joints)
        if (p->joint == &j) impl_->MarkDirty(*p);
}

}  // namespace engine
