#pragma once

// Bullet side of the physics world; only engine/physics sources include it.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <map>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class CharacterJoint;
struct BodyProxy;

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return Quaternion{q.w(), q.x(), q.y(), q.z()}; }

// A collider that does not move rests (out of the per-step scan, asleep in Bullet) until its transform or
// layer changes; shape and enabled changes rebuild it through MarkDirty.
struct ColliderProxy final : TransformObserver {
    PhysicsWorld::Impl* world = nullptr;
    Collider* collider = nullptr;
    unsigned long id = 0;  // registration order: the order of pairs and callbacks
    std::unique_ptr<btConvexShape> shape;
    std::unique_ptr<btCollisionObject> own;  // unless the collider is its body's shape
    btCollisionObject* object = nullptr;     // what stands in the Bullet world for it
    BodyProxy* body = nullptr;               // the body it moves with
    Ref<Rigidbody> attached;                 // its attachedRigidbody(), as of the last build
    bool bodyShape = false;
    bool trigger = false;
    bool controller = false;
    bool inWorld = false;
    bool broadphaseOnly = false;  // resting in the broadphase alone, out of the objects Bullet walks each step
    bool dirty = false;
    bool asleep = false;
    int layer = 0;
    unsigned long shapeBuilds = 0;  // counts the shape's rebuilds, so a remembered overlap knows its shapes
    Vector3 scaledCenter{0, 0, 0};
    Vector3 scale{1, 1, 1};
    unsigned long version = ~0ul;
    unsigned long movedAt = 0;  // the step its own object was last placed
    // Whether anything on its object (0) and its body's object (1) hears OnTriggerStay, as of their components.
    struct HearsStay {
        const GameObject* object = nullptr;
        unsigned long components = 0;
        bool hears = false;
    };
    HearsStay hearsStay[2];
    // Contacts held while both sides rest (0 trigger, 1 solid): no step looks at them until a side wakes.
    std::vector<std::pair<unsigned long, unsigned long>> frozen[2];
    unsigned long liveWalk = 0;  // the last contact walk that took it as moving

    bool moving() const { return body != nullptr || controller; }
    // Looked at by each step's pose scan: what moves, unless its body is parked.
    bool scanned() const;
    void OnTransformChanged() override;
};

struct BodyProxy {
    Rigidbody* rigidbody = nullptr;
    unsigned long order = 0;  // registration order, which the walks over bodies keep
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btEmptyShape> empty;
    ColliderProxy* owner = nullptr;  // the collider whose shape the body uses
    bool inWorld = false;
    bool dirty = false;
    bool kinematic = true;
    unsigned long version = ~0ul;
    btVector3 pendingForce{0, 0, 0};
    btVector3 pendingTorque{0, 0, 0};
    btVector3 velocityBefore{0, 0, 0};  // at the start of the last step, for collision reports
    // Asleep and out of Bullet's lists of bodies (see RestingDynamicsWorld) until something may move it.
    bool parked = false;
    unsigned long wokenAt = 0;   // the step it was last taken back in
    unsigned long parkedAt = 0;  // and parked
    // Parked bodies a pair joins it to: Bullet would keep them in one island, so they come back together.
    std::vector<BodyProxy*> mates;

    bool dynamic() const { return !kinematic; }
};

inline bool ColliderProxy::scanned() const { return controller || (body && !body->parked); }

// What a trigger pair's last exact test found, and at which poses.
struct OverlapMemo {
    std::pair<unsigned long, unsigned long> pair{0, 0};
    unsigned long buildsA = 0, buildsB = 0;
    unsigned long step = 0;  // when the poses were last found as they are
    btTransform poseA, poseB;
    bool overlap = false;
};

// A pair Bullet's pair cache holds, listed under both its proxies (see PairLinks).
struct PairRecord {
    btBroadphaseProxy* proxy[2] = {nullptr, nullptr};  // lower unique id first, as the cache holds them
    int at[2] = {0, 0};                                // its place in each proxy's list
    unsigned long walk = 0;                            // the last walk that took it, so no walk takes it twice
    OverlapMemo memo;
};

// Told by the pair cache of every pair it adds and removes, so the pairs of one object are found without a walk
// through every pair: those of what rests are then never looked at.
class PairLinks final : public btOverlappingPairCallback {
public:
    btBroadphasePair* addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) override;
    void* removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b, btDispatcher* dispatcher) override;
    void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    const std::vector<PairRecord*>* Of(const btBroadphaseProxy* proxy) const {
        const int at = Slot(proxy);
        return at < 0 ? nullptr : &lists_[static_cast<size_t>(at)];
    }
    unsigned long NewWalk() { return ++walks_; }

private:
    using Ends = std::pair<const btBroadphaseProxy*, const btBroadphaseProxy*>;
    struct EndsHash {
        size_t operator()(const Ends& e) const {
            return std::hash<const void*>()(e.first) * 31 + std::hash<const void*>()(e.second);
        }
    };
    // Each proxy's list is found through its object's second user index (-1 while it has no pair), which
    // nothing else uses: no lookup per object and step.
    static int Slot(const btBroadphaseProxy* proxy) {
        return static_cast<const btCollisionObject*>(proxy->m_clientObject)->getUserIndex2();
    }
    std::vector<PairRecord*>& ListFor(btBroadphaseProxy* proxy);
    void Release(btBroadphaseProxy* proxy);
    std::unordered_map<Ends, PairRecord, EndsHash> records_;
    std::vector<std::vector<PairRecord*>> lists_;
    std::vector<int> freeLists_;
    unsigned long walks_ = 0;
};

// Bullet walks every body it holds each step, asleep or not (damping, predicted poses, islands). A body that
// sleeps is parked: each step sees the lists of objects and bodies without it, in the order they hold, while its
// broadphase proxy, pairs and contact manifolds stay, so rays, sweeps and pairs find it and its contacts hold.
// Parked, it counts as static, so island building passes over it. It is back in the step, still asleep, as
// soon as anything may move it (within a step, when something awake reaches it), and Bullet wakes it as it
// would have: outside the step, the lists never change, so what Bullet does with the rest is as it was.
// Pairs whose objects both sleep or rest are left alone by Bullet (no narrow phase, no island), so the step
// hands Bullet's narrow phase and island building only the pairs of the objects it steps, in the cache's order:
// the same pairs Bullet would have worked on, without a walk through those of the parked bodies.
class RestingDynamicsWorld : public btDiscreteDynamicsWorld {
public:
    RestingDynamicsWorld(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
                         btCollisionConfiguration* config, PairLinks& links);
    void Park(btRigidBody& body);
    void Unpark(btRigidBody& body);
    int stepped() const { return m_nonStaticRigidBodies.size() - (stepping_ ? 0 : parked_); }
    int stepSimulation(btScalar timeStep, int maxSubSteps, btScalar fixedTimeStep) override;
    void performDiscreteCollisionDetection() override;
    // Any change to the lists makes the next step filter them again.
    using btDiscreteDynamicsWorld::addRigidBody;
    void addCollisionObject(btCollisionObject* o, int group, int mask) override;
    void removeCollisionObject(btCollisionObject* o) override;
    void addRigidBody(btRigidBody* body) override;
    void addRigidBody(btRigidBody* body, int group, int mask) override;
    void removeRigidBody(btRigidBody* body) override;
    // The step's pairs of two objects that merge islands, in the cache's order.
    void IslandPairs(btAlignedObjectArray<btBroadphasePair*>& out);

private:
    static bool Parked(const btCollisionObject& o) { return o.getUserIndex3() == kParked; }
    // The pairs of the objects in the step that pass `take`, each once, in the order of the cache's array.
    template <class Take>
    void StepPairs(btAlignedObjectArray<btBroadphasePair*>& out, const Take& take);
    static constexpr int kParked = 0x5a7e;
    PairLinks& links_;
    int parked_ = 0;
    bool stepping_ = false;
    bool listsChanged_ = true;
    btAlignedObjectArray<btCollisionObject*> allObjects_, stepObjects_;
    btAlignedObjectArray<btRigidBody*> allBodies_, stepBodies_;
    btAlignedObjectArray<btBroadphasePair*> stepPairs_;
};

struct JointProxy {
    CharacterJoint* joint = nullptr;
    std::unique_ptr<btTypedConstraint> constraint;
    BodyProxy* a = nullptr;
    BodyProxy* b = nullptr;
    bool dirty = false;
};

struct PhysicsWorld::Impl {
    explicit Impl(PhysicsWorld& owner);
    ~Impl();

    PhysicsWorld& owner;
    PairLinks links;  // outlives the broadphase, which tells it of every pair it drops
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    RestingDynamicsWorld dynamics{&dispatcher, &broadphase, &solver, &config, links};
    std::unique_ptr<btOverlapFilterCallback> filter;

    std::map<unsigned long, std::unique_ptr<ColliderProxy>> colliders;
    std::map<unsigned long, ColliderProxy*> awake;  // scanned each step, in registration order
    std::vector<std::unique_ptr<BodyProxy>> bodies;
    std::vector<BodyProxy*> liveBodies;  // those not parked, in registration order
    unsigned long nextBodyOrder = 1;
    std::vector<std::unique_ptr<JointProxy>> joints;
    std::vector<ColliderProxy*> dirtyColliders;
    std::vector<BodyProxy*> dirtyBodies;
    std::vector<JointProxy*> dirtyJoints;
    unsigned long nextId = 1;

    using Key = std::pair<unsigned long, unsigned long>;  // lower id first
    // Contacts with a side that moved or may move, sorted (unless `liveUnsorted`); those whose sides both rest
    // are held by the colliders (ColliderProxy::frozen) until one wakes.
    std::vector<Key> triggerContacts;
    std::vector<Key> collisionContacts;
    bool liveUnsorted = false;
    size_t frozenCount[2] = {0, 0};
    // Held trigger contacts with a side that hears OnTriggerStay, sorted, as of the components at `hearingAt`.
    std::vector<Key> frozenHearing;
    unsigned long hearingAt = 0;
    // Colliders that went to rest since the last contact walk: their last moves still count in it.
    std::vector<unsigned long> restedSinceContacts;
    // Reused by every step, so delivering contacts allocates nothing once they have grown.
    std::vector<Key> scratchTriggers, scratchExited, scratchEntered, scratchStays, scratchSolid, scratchAllStays;
    std::vector<std::pair<Key, const btPersistentManifold*>> scratchTouching;
    std::vector<PairRecord*> scratchPairs;
    std::vector<unsigned long> scratchAwake, scratchMoved;
    btManifoldArray scratchManifolds;
    std::vector<BodyProxy*> scratchBodies;
    std::vector<Component*> scratchComponents;
    bool delivering = false;
    std::vector<std::unique_ptr<ColliderProxy>> released;  // unregistered while contacts were delivered
    bool simulating = false;
    bool boundsMoved = false;  // some bounds changed since Bullet last looked for pairs

    static ColliderProxy* ProxyOf(const btCollisionObject* o) {
        return o ? static_cast<ColliderProxy*>(o->getUserPointer()) : nullptr;
    }
    // Contacts name their pairs by id and are resolved each step: by hash, not down the ordered map.
    std::unordered_map<unsigned long, ColliderProxy*> byId;
    ColliderProxy* Find(unsigned long id) const {
        auto it = byId.find(id);
        return it == byId.end() ? nullptr : it->second;
    }

    bool PairAllowed(const ColliderProxy& a, const ColliderProxy& b) const;
    bool LayersCollide(int a, int b) const { return owner.layers().Collide(a, b); }
    // Exact overlap of two convex shapes at their current poses.
    static bool Overlap(const btConvexShape& a, const btTransform& ta, const btConvexShape& b, const btTransform& tb);

    void MarkDirty(ColliderProxy& p);
    void Wake(ColliderProxy& p);
    void MarkDirty(BodyProxy& b);
    void MarkDirty(JointProxy& j);
    void SyncStructure();
    void SyncPoses();
    void BuildCollider(ColliderProxy& p);
    void BuildBody(BodyProxy& b);
    void BuildJoint(JointProxy& j);
    void RemoveObject(ColliderProxy& p);
    void RemoveBody(BodyProxy& b);
    void Park(BodyProxy& b);
    void Unpark(BodyProxy& b);
    void ParkSleepers();
    // Whether a collider's pose can have changed since that step: false unless it rests by construction.
    static bool StillSince(const ColliderProxy& p, unsigned long step);
    unsigned long steps = 0;
    void RemoveJoint(JointProxy& j);
    void DropContacts(unsigned long id);
    // Held contacts of a collider that may move go back among those each step looks at.
    void Unfreeze(ColliderProxy& p);
    void Freeze(int kind, const Key& k, ColliderProxy& a, ColliderProxy& b);
    void ForgetFrozen(ColliderProxy& p);
    void RefreshFrozenHearing();
    // Whether anything on the collider's objects hears OnTriggerStay (kept while their components stay).
    static bool HearsStay(ColliderProxy& p, int target, const GameObject* go);
    static bool HearsStay(ColliderProxy& p);
    // The walks over bodies that are stepped.
    const std::vector<BodyProxy*>& LiveBodies() {
        scratchBodies = liveBodies;  // a walk may take a body back in
        return scratchBodies;
    }
    btTransform ColliderPose(const ColliderProxy& p) const;
    void ConfigureOwnObject(ColliderProxy& p);
    void WriteBack();
    void ApplyPendingForces();
    void ProcessContacts();
};

}  // namespace engine
