// Navigation on a shipped-size level (the shipped level area, with a building site blocked out in its
// middle): 100 agents crossing it back and forth, our crowd step (agents, links, transforms) against raw
// Detour's crowd on the same mesh with the same agents and avoidance; and the time to build the level's
// mesh and to rebuild one tile. Run: bench_Navigation --benchmark_counters_tabular=true
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshModifier.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/nav/NavMeshWorldImpl.h"
#include "engine/physics/BoxCollider.h"

#include <DetourCrowd.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace {

using namespace engine;

constexpr int kAgents = 100;
constexpr float kDt = 0.02f;

// The shipped level's ground, its surface, and an 8 x 8 block where a building stands.
GameObject* ShippedLevel(World& world) {
    Resources::SetRoot(STOREYLINE_RESOURCES_DIR);
    Log::SetLevel(LogLevel::Error);
    const Json* level = Resources::LoadJson("Levels/Main1");
    Json ground;
    // The JSON node is copied into ground, so a second child named "Ground" would replace the
    // first.
    for (auto& child : (*level)["children"])
        if (child["name"] == "Ground") ground = child;
    auto* area = GameObject::Create("Area");
    area->AddComponent<NavMeshSurface>();
    InstantiateOptions options;
    options.parent = &area->transform();
    InstantiateJson(ground, "Levels/Main1", options);
    auto* site = GameObject::Create("site", &area->transform());
    // Lifted by half its height of 3, so the block stands from y 0 to 3 and covers -4 to 4 in both
    // x and z.
    site->transform().SetPosition({0, 1.5f, 0});
    site->AddComponent<BoxCollider>()->SetSize({8, 3, 8});
    site->AddComponent<NavMeshModifier>()->area = kNavMeshNotWalkableArea;
    // Callers take the mesh straight after this returns, so the new objects need this step first.
    world.Step(kDt);
    return area;
}

// Four columns and 25 rows for 100 agents: agent 0 stands at (-13, 0, -13), agent 99 at (-10.3, 0,
// 12.2). The column gap of 0.9 is wider than an agent (0.8 at radius 0.4), so none overlap at the
// start.
Vector3 Start(int i) { return {-13.0f + static_cast<float>(i % 4) * 0.9f, 0, -13.0f + static_cast<float>(i / 4) * 1.05f}; }
// Start mirrored through the origin, so every straight line between the two runs through the block
// in the middle and the agents have to go round it.
Vector3 Goal(int i) { return {13.0f - static_cast<float>(i % 4) * 0.9f, 0, 13.0f - static_cast<float>(i / 4) * 1.05f}; }

void CrowdUpdate100Agents(benchmark::State& state) {
    World world;
    ShippedLevel(world);
    NavMeshWorld& nav = world.Service<NavMeshWorld>();
    auto& d = nav.impl();

    std::vector<NavMeshAgent*> ours;
    // True while an agent heads for its Goal, false on the way back. Each crowd has its own flags
    // because the two drift apart.
    std::vector<bool> oursOut(kAgents, true), rawOut(kAgents, true);
    for (int i = 0; i < kAgents; ++i) {
        auto* go = GameObject::Create("agent");
        go->transform().SetPosition(Start(i));
        auto* a = go->AddComponent<NavMeshAgent>();
        // Radius, speed and acceleration must stay equal to the numbers given to CrowdParams
        // below, or the two crowds no longer do the same work.
        a->radius = 0.4f;
        a->speed = 3.5f;
        a->acceleration = 8;
        a->SetDestination(Goal(i));
        ours.push_back(a);
    }

    dtCrowd* raw = dtAllocCrowd();
    // The raw crowd walks on the world's own mesh and only borrows it, so both crowds see the same
    // polygons.
    raw->init(nav.settings().maxAgents, 1.0f, d.mesh);
    ConfigureCrowd(*raw);
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    query->init(d.mesh, 4096);
    // Half extents: the search box round a goal is 2 wide, 4 high and 2 deep.
    const float extents[3] = {1, 2, 1};
    // Gives the nearest polygon and the point on it, which a Detour move request needs in place of
    // a bare position. With no polygon in the box, ref comes back 0.
    auto target = [&](const Vector3& p, dtPolyRef& ref, float* out) {
        query->findNearestPoly(&p.x, extents, raw->getFilter(0), &ref, out);
    };
    std::vector<Vector3> rawPositions(kAgents);
    for (int i = 0; i < kAgents; ++i) {
        dtCrowdAgentParams p = CrowdParams(0.4f, 2, 3.5f, 8);
        Vector3 start = Start(i);
        // An empty crowd hands out its slots in order, so idx equals i here, and the timed loop
        // relies on that when it calls getAgent(i).
        int idx = raw->addAgent(&start.x, &p);
        dtPolyRef ref;
        float pos[3];
        target(Goal(i), ref, pos);
        raw->requestMoveTarget(idx, ref, pos);
    }

    using Clock = std::chrono::steady_clock;
    double oursSeconds = 0, rawSeconds = 0;
    long frames = 0, crossings = 0;
    // Both crowds run in every iteration, so the benchmark's own time is their sum. The split
    // comes from t0, t1 and t2 and is reported through the counters.
    for (auto _ : state) {
        auto t0 = Clock::now();
        // Called directly instead of through world.Step, which keeps the rest of the frame out of
        // our figure.
        nav.Update(kDt);
        for (int i = 0; i < kAgents; ++i)
            if (ours[i]->remainingDistance() <= 0.3f && ours[i]->hasPath()) {
                // The flag turns before the goal is picked: on the first arrival it becomes false
                // and the agent is sent back to Start(i).
                oursOut[i] = !oursOut[i];
                ours[i]->SetDestination(oursOut[i] ? Goal(i) : Start(i));
                ++crossings;
            }
        auto t1 = Clock::now();
        raw->update(kDt, nullptr);
        for (int i = 0; i < kAgents; ++i) {
            const dtCrowdAgent* ag = raw->getAgent(i);
            // The raw side copies its positions out too, as a stand-alone user of Detour would
            // have to, and that copy is part of its time.
            rawPositions[i] = {ag->npos[0], ag->npos[1], ag->npos[2]};
            Vector3 goal = rawOut[i] ? Goal(i) : Start(i);
            // Raw Detour agents are judged by straight distance to the unsnapped goal, height
            // included, where ours use the remaining distance.
            if (glm::distance(rawPositions[i], goal) <= 0.3f) {
                rawOut[i] = !rawOut[i];
                dtPolyRef ref;
                float pos[3];
                // This polygon search falls inside the raw timing, as SetDestination falls inside
                // ours.
                target(rawOut[i] ? Goal(i) : Start(i), ref, pos);
                raw->requestMoveTarget(i, ref, pos);
            }
        }
        auto t2 = Clock::now();
        oursSeconds += std::chrono::duration<double>(t1 - t0).count();
        rawSeconds += std::chrono::duration<double>(t2 - t1).count();
        ++frames;
        // Keeps the compiler from dropping the position copies as unused work.
        benchmark::DoNotOptimize(rawPositions.data());
    }
    // Microseconds per frame for all 100 agents together: 0.6 s over 3000 frames gives 200.
    state.counters["ours_us"] = oursSeconds / static_cast<double>(frames) * 1e6;
    state.counters["raw_us"] = rawSeconds / static_cast<double>(frames) * 1e6;
    state.counters["ratio"] = oursSeconds / rawSeconds;
    // Counts our agents' arrivals only. A figure near zero would mean they were stuck and the
    // timing says little.
    state.counters["crossings"] = static_cast<double>(crossings);
    // Both hold pointers into the world's mesh, so they are freed while the world still exists.
    dtFreeNavMeshQuery(query);
    dtFreeCrowd(raw);
}
// 3000 frames of 0.02 s are 60 simulated seconds. At speed 3.5 an agent covers at most 210 units,
// so agent 0, with about 37 units from corner to corner, can cross five times.
BENCHMARK(CrowdUpdate100Agents)->Unit(benchmark::kMicrosecond)->Iterations(3000);

void BuildShippedLevelMesh(benchmark::State& state) {
    World world;
    GameObject* area = ShippedLevel(world);
    auto* surface = area->GetComponent<NavMeshSurface>();
    NavMeshWorld& nav = world.Service<NavMeshWorld>();
    // The setup in ShippedLevel stays outside the timing; each iteration builds the whole mesh
    // again.
    for (auto _ : state) surface->BuildNavMesh();
    state.counters["tiles"] = nav.tileCount();
    state.counters["polygons"] = nav.polygonCount();
}
BENCHMARK(BuildShippedLevelMesh)->Unit(benchmark::kMillisecond);

void RebuildOneTile(benchmark::State& state) {
    World world;
    ShippedLevel(world);
    NavMeshWorld& nav = world.Service<NavMeshWorld>();
    // The middle of one tile, well inside it, so no neighbour's border is touched.
    float c = nav.settings().tileWidth() * 0.5f;
    for (auto _ : state) {
        // Marking the 1 x 1 x 1 box and rebuilding are timed together. The mark is repeated each
        // time because the rebuild works on dirty tiles.
        nav.UpdateArea({c - 0.5f, 0, c - 0.5f}, {c + 0.5f, 1, c + 0.5f});
        nav.RebuildDirtyTiles();
    }
    state.counters["tiles"] = nav.tileCount();
}
BENCHMARK(RebuildOneTile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
