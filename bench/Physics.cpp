// 200 trigger boxes and 100 moving unit capsules, one fixed step per iteration: our layer (components,
// transforms, exact trigger pairs and callbacks) against the same scene in raw Bullet (ghost objects with
// exact pair tests). Run: bench_Physics --benchmark_counters_tabular=true
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace engine;

// Twenty columns by ten rows in BoxPosition; units have ten columns by ten rows.
constexpr int kBoxes = 200;
constexpr int kUnits = 100;
constexpr int kSteps = 10000;
constexpr float kDt = 0.02f;

// Box 25 is in column 5, row 1, at (15, 0, 3). With boxes 1.5 wide and 3 apart, there is a gap of
// 1.5 for units to leave into.
Vector3 BoxPosition(int i) { return {static_cast<float>(i % 20) * 3.0f, 0, static_cast<float>(i / 20) * 3.0f}; }
// Units walk circles across the grid, so they keep entering and leaving boxes.
Vector3 UnitPosition(int i, int step) {
    // Each step turns a unit by 0.01 radians, so a lap takes about 628 steps and 10000 steps make
    // nearly 16 laps. Adding i puts the units out of phase. The position depends on i and step
    // alone, so both benchmarks replay the same paths.
    float a = static_cast<float>(step) * 0.01f + static_cast<float>(i);
    Vector3 c{static_cast<float>(i % 10) * 6.0f, 0, static_cast<float>(i / 10) * 3.0f};
    return c + Vector3(std::cos(a) * 4.0f, 0, std::sin(a) * 4.0f);
}

struct Counter : Component {
    // Points at the benchmark's local total and must be set before the first callback, which
    // dereferences it unchecked.
    long* events = nullptr;
    void OnTriggerEnter(Collider&) override { ++*events; }
    void OnTriggerExit(Collider&) override { ++*events; }
};

void OurLayer(benchmark::State& state) {
    Resources::SetRoot(STOREYLINE_RESOURCES_DIR);
    Log::SetLevel(LogLevel::Error);
    World world;
    long events = 0;
    for (int i = 0; i < kBoxes; ++i) {
        auto* go = GameObject::Create("zone");
        go->transform().SetPosition(BoxPosition(i));
        auto* box = go->AddComponent<BoxCollider>();
        // Full size here, while raw Bullet takes half extents: 1.5 x 2 x 1.5 matches 0.75, 1, 0.75
        // there.
        box->SetSize({1.5f, 2, 1.5f});
        box->SetIsTrigger(true);
        go->AddComponent<Counter>()->events = &events;
    }
    std::vector<GameObject*> units;
    for (int i = 0; i < kUnits; ++i) {
        auto* go = GameObject::Create("unit");
        go->transform().SetPosition(UnitPosition(i, 0));
        // Kinematic, so the transform set each step drives the unit and forces do not.
        go->AddComponent<Rigidbody>()->SetIsKinematic(true);
        go->AddComponent<CapsuleCollider>();
        units.push_back(go);
    }
    int step = 0;
    for (auto _ : state) {
        ++step;
        // Moving the units is part of the timed work, and comes before the step so that the step
        // tests the new positions.
        for (int i = 0; i < kUnits; ++i) units[i]->transform().SetPosition(UnitPosition(i, step));
        world.Step(kDt);
    }
    state.counters["events"] = static_cast<double>(events);
    state.counters["contacts"] = world.Service<PhysicsWorld>().triggerContactCount();
}

void RawBullet(benchmark::State& state) {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btGhostPairCallback ghostCallback;
    // Without this callback Bullet never fills the ghosts' own pair caches, and the loop below
    // would find no contacts. It has to be in place before the ghosts are added.
    broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostCallback);
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    // Bounds are refreshed for active objects only, which spares the resting boxes where possible.
    world.setForceUpdateAllAabbs(false);

    btBoxShape boxShape(btVector3(0.75f, 1, 0.75f));
    boxShape.setMargin(0);
    // Bullet's capsule height leaves out the caps: 1 plus two radii of 0.5 makes a unit 2 tall.
    btCapsuleShape capsuleShape(0.5f, 1.0f);
    // The world keeps plain pointers to these objects, so they are held by unique_ptr, whose
    // targets stay put when the vector grows. All share one shape.
    std::vector<std::unique_ptr<btPairCachingGhostObject>> ghosts;
    for (int i = 0; i < kBoxes; ++i) {
        auto g = std::make_unique<btPairCachingGhostObject>();
        g->setCollisionShape(&boxShape);
        // Overlaps are still detected, but nothing gets pushed.
        g->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
        Vector3 p = BoxPosition(i);
        g->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        // Group and mask mirror those of the units. Bullet pairs two objects only if each accepts
        // the other, so box with box and unit with unit are never tested.
        world.addCollisionObject(g.get(), btBroadphaseProxy::SensorTrigger,
                                 btBroadphaseProxy::KinematicFilter);
        ghosts.push_back(std::move(g));
    }
    std::vector<std::unique_ptr<btCollisionObject>> units;
    for (int i = 0; i < kUnits; ++i) {
        auto u = std::make_unique<btCollisionObject>();
        u->setCollisionShape(&capsuleShape);
        u->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
        // Keeps the unit from falling asleep.
        u->setActivationState(DISABLE_DEACTIVATION);
        Vector3 p = UnitPosition(i, 0);
        u->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        world.addCollisionObject(u.get(), btBroadphaseProxy::KinematicFilter, btBroadphaseProxy::SensorTrigger);
        units.push_back(std::move(u));
    }
    using Key = std::pair<const void*, const void*>;
    // Each key is (ghost, unit). previous carries the last step's contacts over; current and
    // changed are refilled each step and keep their memory.
    std::vector<Key> previous, current, changed;
    btManifoldArray manifolds;
    long events = 0;
    int step = 0;
    for (auto _ : state) {
        ++step;
        for (int i = 0; i < kUnits; ++i) {
            Vector3 p = UnitPosition(i, step);
            units[i]->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
            // setWorldTransform alone does not tell the broadphase; this moves the unit's bounds
            // there at once.
            world.updateSingleAabb(units[i].get());
        }
        // Zero substeps selects Bullet's variable step: exactly one step of kDt, with no leftover
        // time carried over.
        world.stepSimulation(kDt, 0, kDt);
        current.clear();
        for (auto& g : ghosts) {
            btHashedOverlappingPairCache* cache = g->getOverlappingPairCache();
            // The ghost's cache lists pairs whose bounding boxes overlap. This runs the exact
            // shape tests on them and fills their manifolds.
            dispatcher.dispatchAllCollisionPairs(cache, world.getDispatchInfo(), &dispatcher);
            btBroadphasePairArray& pairs = cache->getOverlappingPairArray();
            for (int p = 0; p < pairs.size(); ++p) {
                // getAllContactManifolds appends, so the last pair's manifolds must go first.
                manifolds.resize(0);
                if (pairs[p].m_algorithm) pairs[p].m_algorithm->getAllContactManifolds(manifolds);
                // A manifold can also hold points that are close but apart. A distance of 0.01
                // does not count, 0 or below does, and one such point is enough.
                bool touching = false;
                for (int m = 0; m < manifolds.size() && !touching; ++m)
                    for (int k = 0; k < manifolds[m]->getNumContacts() && !touching; ++k)
                        touching = manifolds[m]->getContactPoint(k).getDistance() <= 0;
                if (!touching) continue;
                // Either proxy may be the ghost, so the other one is picked out to keep the key's
                // order fixed.
                const void* other = pairs[p].m_pProxy0->m_clientObject == g.get() ? pairs[p].m_pProxy1->m_clientObject
                                                                                  : pairs[p].m_pProxy0->m_clientObject;
                current.emplace_back(g.get(), other);
            }
        }
        // The set difference needs both lists sorted; previous already is, having been current a
        // step ago.
        std::sort(current.begin(), current.end());
        changed.clear();
        // Keeps pairs found in just one list, so beginnings and endings together. From {A, B} to
        // {B, C} it gives {A, C}, which adds 4 to events.
        std::set_symmetric_difference(current.begin(), current.end(), previous.begin(), previous.end(),
                                      std::back_inserter(changed));
        events += static_cast<long>(changed.size()) * 2;
        std::swap(previous, current);
    }
    // The objects are destroyed before the world, so it must let go of them first.
    for (auto& g : ghosts) world.removeCollisionObject(g.get());
    for (auto& u : units) world.removeCollisionObject(u.get());
    state.counters["events"] = static_cast<double>(events);
    // After the final swap, previous holds the last step's contacts.
    state.counters["contacts"] = static_cast<double>(previous.size());
}

// A fixed count makes both benchmarks walk steps 1 to 10000, so their event and contact counters
// cover the same motion.
BENCHMARK(OurLayer)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);
BENCHMARK(RawBullet)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
