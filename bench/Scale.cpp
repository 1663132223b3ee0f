// Costs that must follow what changes, not how big the level is, side by side at 100 and 10,000 objects:
// one fixed step over static boxes (ours against raw Bullet with the same boxes), 100 characters walking
// among 1,000 blocks, the renderer's mesh lists for one frame (no GL), and a type query with 10 matches.
// Run: bench_Scale --benchmark_counters_tabular=true
//
// The mesh lists at 10,000 objects with 2,363 in view (RelWithDebInfo, the shared build machine): 474 us
// when every mesh renderer was walked and tested; 108 us from the mesh index (cells out of view skipped
// whole); with 100 of the 10,000 moving every frame, 122 us (MeshListsWithMovers: re-binning what moved).
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/DrawLists.h"
#include "engine/render/MeshRenderer.h"

#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace engine;

constexpr float kDt = 0.02f;

Vector3 GridPosition(int i, int columns, float spacing) {
    return {static_cast<float>(i % columns) * spacing, 0, static_cast<float>(i / columns) * spacing};
}
int Columns(int n) { return std::max(1, static_cast<int>(std::sqrt(static_cast<double>(n)))); }

void Quiet() {
    Resources::SetRoot(STOREYLINE_RESOURCES_DIR);
    Log::SetLevel(LogLevel::Error);
}

void StaticBlocks(int n) {
    for (int i = 0; i < n; ++i) {
        auto* go = GameObject::Create("block");
        go->transform().SetPosition(GridPosition(i, Columns(n), 3));
        go->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
    }
}

void StaticStepOurs(benchmark::State& state) {
    Quiet();
    World world;
    const int n = static_cast<int>(state.range(0));
    StaticBlocks(n);
    world.Step(kDt);  // builds the Bullet side
    auto& physics = world.Service<PhysicsWorld>();
    for (auto _ : state) physics.Simulate(kDt);
    state.counters["colliders"] = n;
}

// The whole frame around that step: what is left is the frame loop's call of every enabled component's hooks.
void StaticFrameOurs(benchmark::State& state) {
    Quiet();
    World world;
    const int n = static_cast<int>(state.range(0));
    StaticBlocks(n);
    world.Step(kDt);
    for (auto _ : state) world.Step(kDt);
    state.counters["colliders"] = n;
}

void StaticStepRawBullet(benchmark::State& state) {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    world.setForceUpdateAllAabbs(false);
    btBoxShape shape(btVector3(1, 1, 1));
    const int n = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    for (int i = 0; i < n; ++i) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(&shape);
        o->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        o->forceActivationState(ISLAND_SLEEPING);
        Vector3 p = GridPosition(i, Columns(n), 3);
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        world.addCollisionObject(o.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        objects.push_back(std::move(o));
    }
    world.stepSimulation(kDt, 0, kDt);
    for (auto _ : state) world.stepSimulation(kDt, 0, kDt);
    for (auto& o : objects) world.removeCollisionObject(o.get());
    state.counters["colliders"] = n;
}

// Walks a circle of its own, one Move per fixed step.
struct Stroller : Component {
    Vector3 center{0};
    float phase = 0;
    void FixedUpdate() override {
        phase += 0.02f;
        Vector3 target = center + Vector3(std::cos(phase) * 4, 0, std::sin(phase) * 4);
        auto* cc = gameObject().GetComponent<CharacterController>();
        cc->Move(target - transform().position() + Vector3(0, -0.2f, 0));
    }
};

void CharactersAmongBlocks(benchmark::State& state) {
    Quiet();
    World world;
    auto* ground = GameObject::Create("ground");
    ground->transform().SetPosition({45, -1, 45});
    ground->AddComponent<BoxCollider>()->SetSize({200, 1, 200});
    for (int i = 0; i < 1000; ++i) {
        auto* go = GameObject::Create("block");
        go->transform().SetPosition(GridPosition(i, 32, 3) + Vector3(1.5f, 0.5f, 1.5f));
        go->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
    }
    for (int i = 0; i < 100; ++i) {
        auto* go = GameObject::Create("character");
        go->transform().SetPosition(GridPosition(i, 10, 9) + Vector3(0, 0.6f, 0));
        go->AddComponent<CharacterController>();
        auto* s = go->AddComponent<Stroller>();
        s->center = go->transform().position();
        s->phase = static_cast<float>(i);
    }
    world.Step(kDt);
    for (auto _ : state) world.Step(kDt);
    state.counters["characters"] = 100;
}

void MeshListsOneFrame(benchmark::State& state) {
    Quiet();
    World world;
    const int n = static_cast<int>(state.range(0));
    const int movers = static_cast<int>(state.range(1));
    std::vector<Transform*> moving;
    for (int i = 0; i < n; ++i) {
        auto* go = GameObject::Create("segment");
        go->transform().SetPosition(GridPosition(i, Columns(n), 1.5f));
        go->AddComponent<MeshRenderer>();
        if (i % std::max(1, n / std::max(1, movers)) == 0 && static_cast<int>(moving.size()) < movers)
            moving.push_back(&go->transform());
    }
    // A phone-like view over a corner of the grid: most of a large level is off screen.
    auto* cameraObject = GameObject::Create("camera");
    cameraObject->transform().SetPosition({10, 12, -8});
    cameraObject->transform().LookAt({10, 0, 10});
    auto* camera = cameraObject->AddComponent<Camera>();
    Matrix4 viewProjection = camera->ProjectionMatrix(9.0f / 16.0f) * camera->ViewMatrix();
    MeshBatches batches;
    size_t drawn = 0;
    float phase = 0;
    for (auto _ : state) {
        phase += 0.1f;
        for (auto* t : moving) t->SetPosition(t->position() + Vector3(std::sin(phase) * 0.2f, 0, 0));
        for (auto& [type, data] : batches) data.clear();
        CollectMeshes(world, Frustum::From(viewProjection), batches);
        drawn = 0;
        for (auto& [type, data] : batches) drawn += data.size() / kFloatsPerInstance;
        benchmark::DoNotOptimize(batches);
    }
    state.counters["objects"] = n;
    state.counters["moving"] = movers;
    state.counters["drawn"] = static_cast<double>(drawn);
}

struct Wanted : Component {};
struct Other : Component {};

void QueryTenAmong(benchmark::State& state) {
    Quiet();
    World world;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        auto* go = GameObject::Create("object");
        go->AddComponent<Other>();
        go->AddComponent<MeshRenderer>();
        if (i % (n / 10) == 0) go->AddComponent<Wanted>();
    }
    size_t found = 0;
    for (auto _ : state) {
        auto all = world.FindObjectsOfType<Wanted>();
        found = all.size();
        benchmark::DoNotOptimize(all);
    }
    state.counters["objects"] = n;
    state.counters["found"] = static_cast<double>(found);
}

BENCHMARK(StaticStepOurs)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(StaticFrameOurs)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(StaticStepRawBullet)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(CharactersAmongBlocks)->Unit(benchmark::kMicrosecond);
BENCHMARK(MeshListsOneFrame)->Args({100, 0})->Args({10000, 0})->Unit(benchmark::kMicrosecond);
BENCHMARK(MeshListsOneFrame)->Name("MeshListsWithMovers")->Args({10000, 100})->Unit(benchmark::kMicrosecond);
BENCHMARK(QueryTenAmong)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
