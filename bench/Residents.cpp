// Residents on a shipped-size level: 25, 100 and 200 of them walking from the edges to bench spots,
// queueing in the spots' lines, looking about and leaving, made and ended by the level's dispatcher;
// beside it raw Detour's crowd with as many agents on the same mesh. The figures are per resident and
// per frame: ours covers the residents' logic, navigation and animation (the whole world step), raw
// covers the crowd update alone; nav_us is the navigation's part of ours, walking how many residents are on
// their way and walker_neighbours how many others each of them is steered round; raw_frame_us is the raw
// crowd's whole update, all of its agents walking. Run:
// bench_Residents --benchmark_counters_tabular=true
// ShippedLevelResidents does the same on a shipped level as it is played, with several seeds, and
// ShippedLevelResidentsMean gives their means (see there).
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/nav/NavMeshWorldImpl.h"
#include "game/foundation/pools/PoolsInstaller.h"
#include "game/modules/ConstructionInstallers.h"
#include "game/modules/LevelResetCommands.h"
#include "game/modules/SettingsInstaller.h"
#include "game/residents/activity/AActivityPoint.h"
#include "game/residents/activity/ActivityTimetable.h"
#include "game/residents/activity/ActivityWaitingLine.h"
#include "game/residents/activity/ResidentsLifetime.h"
#include "game/residents/activity/SpawnPoints.h"
#include "game/residents/resident/ResidentBindings.h"

#include "bench/ShippedLevelRun.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <iterator>
#include <map>
#include <vector>

namespace {

using namespace engine;
using bench::Clock;

constexpr float kDt = 0.02f;

struct Level {
    World world;
    di::Container container{&world};
    GameObject* area = nullptr;
    GameObject* residents = nullptr;
    game::ResidentsLifetime* lifetime = nullptr;

    // The shipped Main1 ground with its surface; one bench spot with a line of three per four residents,
    // on a grid in the middle, and spawn and exit places along the edges.
    explicit Level(int residentsWanted) {
        Resources::SetRoot(STOREYLINE_RESOURCES_DIR);
        Log::SetLevel(LogLevel::Error);
        Random::Seed(7);
        di::InstallSignalBus(container);
        game::SettingsInstaller().Install(container);
        game::PoolsInstaller().Install(container);
        game::AnimationsInstaller().Install(container);
        game::BindResidentFactory(container);
        container.Start();
        game::RefillPoolsCommand(container).Execute();

        area = GameObject::Create("Area");
        area->SetActive(false);
        area->AddComponent<NavMeshSurface>();
        const Json* level = Resources::LoadJson("Levels/Main1");
        InstantiateOptions options;
        options.parent = &area->transform();
        for (auto& child : (*level)["children"])
            if (child["name"] == "Ground") InstantiateJson(child, "Levels/Main1", options);

        auto* points = GameObject::Create("Points", &area->transform());
        int spots = std::max(1, residentsWanted / 4);
        int columns = 10;
        for (int i = 0; i < spots; ++i) {
            Vector3 at{-11.0f + 2.4f * static_cast<float>(i % columns), 0, -11.0f + 4.5f * static_cast<float>(i / columns)};
            auto* go = GameObject::Create("Spot", &points->transform());
            go->transform().SetPosition(at);
            auto* spot = go->AddComponent<game::TestActivityPoint>();
            spot->queueWhileBusy = true;
            auto* lineObject = GameObject::Create("Line", &points->transform());
            lineObject->transform().SetPosition(at + Vector3{0, 0, 3});
            lineObject->transform().SetRotation(math::AngleAxis(180, {0, 1, 0}));
            auto* line = lineObject->AddComponent<game::ActivityWaitingLine>();
            line->parentActivity = spot;
            line->offset = 1.5f;
        }
        auto* spawns = GameObject::Create("Spawns", &area->transform());
        auto* exits = GameObject::Create("Exits", &area->transform());
        for (int i = 0; i < 12; ++i) {
            float t = -13.0f + 26.0f * static_cast<float>(i) / 11;
            auto* s = GameObject::Create("Spawn", &spawns->transform());
            s->transform().SetPosition({i % 2 ? -14.0f : 14.0f, 0, t});
            s->AddComponent<game::SpawnPoint>();
            auto* e = GameObject::Create("Exit", &exits->transform());
            e->transform().SetPosition({t, 0, i % 2 ? 14.0f : -14.0f});
            e->AddComponent<game::ExitPoint>();
        }
        residents = GameObject::Create("Residents", &area->transform());
        auto* dispatcher = GameObject::Create("Dispatcher", &area->transform());
        dispatcher->AddComponent<game::ActivityTimetable>()->parent = points;
        auto* s = dispatcher->AddComponent<game::SpawnPointsAggregator>();
        s->parent = spawns;
        s->pointCooldown = 0.05f;
        dispatcher->AddComponent<game::ExitPointsAggregator>()->parent = exits;
        lifetime = container.InstantiateComponent<game::ResidentsLifetime>(*dispatcher);
        lifetime->residentTemplate = TemplateRef{"Templates/Residents/Resident"};
        lifetime->residentsParent = residents;
        dispatcher->AddComponent<game::ResidentsSpawner2>();
        area->SetActive(true);
    }
};

// Raw Detour on the level's mesh: the given agents, each from where it stands to where it is headed and
// back, with its radius, speed and acceleration, sent on again whenever it arrives. One without a way
// heads for the point opposite it through the middle, or, where that is off the mesh, for where another
// one is headed: all of them walk.
struct RawRun {
    double seconds = 0;
    int agents = 0;
};

RawRun RunRawCrowd(NavMeshWorld& nav, const std::vector<NavMeshAgent*>& residents, long frames) {
    auto& d = nav.impl();
    struct Walker {
        Vector3 from, to;
        bool out = true;
    };
    std::vector<Walker> walkers;
    dtCrowd* raw = dtAllocCrowd();
    raw->init(nav.settings().maxAgents, kCrowdMaxAgentRadius, d.mesh);
    ConfigureCrowd(*raw);
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    query->init(d.mesh, 4096);
    const float extents[3] = {1, 2, 1};
    auto onMesh = [&](Vector3 at, dtPolyRef& ref, float* pos) {
        query->findNearestPoly(&at.x, extents, raw->getFilter(0), &ref, pos);
        return ref != 0;
    };
    auto send = [&](int idx, Vector3 goal) {
        dtPolyRef ref;
        float pos[3];
        if (onMesh(goal, ref, pos)) raw->requestMoveTarget(idx, ref, pos);
    };
    std::vector<Vector3> headedFor;
    for (auto* agent : residents)
        if (agent->hasPath()) headedFor.push_back(agent->destination());
    for (auto* agent : residents) {
        dtCrowdAgentParams p = CrowdParams(agent->radius, agent->height, agent->speed, agent->acceleration);
        Vector3 from = agent->transform().position();
        Vector3 to = agent->hasPath() ? agent->destination() : Vector3{-from.x, from.y, -from.z};
        dtPolyRef ref;
        float pos[3];
        if (!onMesh(to, ref, pos) && !headedFor.empty()) to = headedFor[walkers.size() % headedFor.size()];
        int idx = raw->addAgent(&from.x, &p);
        if (idx < 0) continue;
        walkers.push_back({from, to});
        send(idx, to);
    }
    RawRun run;
    run.agents = static_cast<int>(walkers.size());
    for (long f = 0; f < frames; ++f) {
        auto t0 = Clock::now();
        raw->update(kDt, nullptr);
        for (int i = 0; i < run.agents; ++i) {
            const dtCrowdAgent* ag = raw->getAgent(i);
            Walker& w = walkers[static_cast<size_t>(i)];
            Vector3 goal = w.out ? w.to : w.from;
            if (glm::distance(Vector3(ag->npos[0], ag->npos[1], ag->npos[2]), goal) <= 0.3f) {
                w.out = !w.out;
                send(i, w.out ? w.to : w.from);
            }
        }
        run.seconds += std::chrono::duration<double>(Clock::now() - t0).count();
    }
    dtFreeNavMeshQuery(query);
    dtFreeCrowd(raw);
    return run;
}

// Residents on their way: they cost the crowd most (avoidance, neighbours), so their share is what a
// crowd's cost follows, more than the head count.
long OnTheirWay(const GameObject& residents) {
    long walking = 0;
    for (auto* agent : residents.GetComponentsInChildren<NavMeshAgent>())
        if (glm::length(agent->velocity()) > 0.1f) ++walking;
    return walking;
}

double UsPerFrame(Clock::duration spent, long frames) { return bench::Ms(spent) * 1e3 / static_cast<double>(frames); }

// Our cost beside the raw crowd's, per resident and per agent, from frame times in seconds.
void CountAgainstRaw(benchmark::State& state, double ours, double residents, const RawRun& raw, long frames) {
    const double rawFrame = raw.seconds / static_cast<double>(frames);
    const double rawPerAgent = rawFrame / std::max(1, raw.agents);
    state.counters["per_resident_us"] = ours / residents * 1e6;
    state.counters["raw_per_agent_us"] = rawPerAgent * 1e6;
    // The raw crowd's own growth from one case to the next, beside ours.
    state.counters["raw_frame_us"] = rawFrame * 1e6;
    state.counters["ratio"] = (ours / residents) / rawPerAgent;
}

void ResidentsPerFrame(benchmark::State& state) {
    const int wanted = static_cast<int>(state.range(0));
    Level level(wanted);
    for (int i = 0; i < static_cast<int>(20 / kDt); ++i) level.world.Step(kDt);  // the lines fill

    double oursSeconds = 0;
    long frames = 0, living = 0, walking = 0;
    // The navigation's crowd runs inside the update phase at order 100: its share of ours.
    bench::PhaseClock navigation(level.world, Phase::Update, 99, 101);
    dtCrowd* crowd = level.world.Service<NavMeshWorld>().impl().crowd;
    double walkerNeighbours = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        level.world.Step(kDt);
        oursSeconds += std::chrono::duration<double>(Clock::now() - t0).count();
        living += level.lifetime->Present();
        walking += OnTheirWay(*level.residents);
        // How crowded a walker's surroundings are: the neighbours the crowd steers it round (at most 6).
        for (int i = 0; i < crowd->getAgentCount(); ++i)
            if (const dtCrowdAgent* ag = crowd->getAgent(i); ag->active && dtVlen(ag->vel) > 0.1f) walkerNeighbours += ag->nneis;
        ++frames;
    }
    double residents = static_cast<double>(living) / static_cast<double>(frames);

    const RawRun raw = RunRawCrowd(level.world.Service<NavMeshWorld>(), level.residents->GetComponentsInChildren<NavMeshAgent>(), frames);
    double oursFrame = oursSeconds / static_cast<double>(frames);
    state.counters["residents"] = residents;
    state.counters["walking"] = static_cast<double>(walking) / static_cast<double>(frames);
    state.counters["walker_neighbours"] = walking ? walkerNeighbours / static_cast<double>(walking) : 0;
    state.counters["nav_us"] = UsPerFrame(navigation.spent, frames);
    state.counters["spawned"] = level.lifetime->Spawned();
    state.counters["frame_us"] = oursFrame * 1e6;
    CountAgainstRaw(state, oursFrame, residents, raw, frames);
}
BENCHMARK(ResidentsPerFrame)->Arg(25)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(1500);

// The shipped Main3 as a long-time player keeps it (the level of bench_LivingLevel): its building complete,
// every site on show, ten hired workers at the cafe and the barbecue, and residents kept about at the
// level's own spawn places and sent to its own points, where they walk, queue and leave. 0 is the level
// with its workers and no residents; residents_us is each case's frame less that one's, the residents'
// own cost (the empty cases run first).
// Who goes where, who waits on whom and how busy the workers are kept all follow the random draw: on one
// build, one seed's 25 residents cost from 1.7 to 2.9 times the raw crowd. So every case runs with each
// of these seeds (the second argument), against the empty level of its own seed, and
// ShippedLevelResidentsMean gives the seeds' mean for each head count.
constexpr int kShippedSeeds[] = {7, 1, 2, 3};
std::map<int, double> shippedEmptyFrame;  // by seed
struct ShippedSums {
    double own = 0, perResident = 0, rawPerAgent = 0, ratio = 0;
    int runs = 0;
};
std::map<int, ShippedSums> shippedSums;  // by head count

void ShippedLevelResidents(benchmark::State& state) {
    const int wanted = static_cast<int>(state.range(0));
    const int seed = static_cast<int>(state.range(1));
    Resources::SetRoot(STOREYLINE_RESOURCES_DIR);
    Log::SetLevel(LogLevel::Error);
    Random::Seed(static_cast<unsigned>(seed));
    bench::Sandbox sandbox(bench::kMain3, "residents");
    World world;
    game::Application app;
    game::Player* player = bench::PlaySavedLevel(world, app);
    if (!player) {
        state.SkipWithError("the level never started");
        world.Quit();
        return;
    }
    bench::ShowEverySite(player->transform().root()->gameObject());
    bench::HireWorkers(world, app, player->transform().position() + Vector3(4, 0, 0), 10);
    bench::Crowd crowd(world, wanted);
    if (!crowd.lifetime) {
        state.SkipWithError("the level has no residents");
        world.Quit();
        return;
    }
    if (wanted == 0) bench::SendResidentsAway(world);
    for (int i = 0; i < 500; ++i) {
        crowd.TopUp();
        world.Step(kDt);
    }
    bench::PhaseClock navigation(world, Phase::Update, 99, 101);
    bench::PhaseClock animation(world, Phase::Animation, -1000000, 1000000);
    Clock::duration spent{};
    long frames = 0, living = 0, walking = 0;
    for (auto _ : state) {
        crowd.TopUp();
        auto t0 = Clock::now();
        world.Step(kDt);
        spent += Clock::now() - t0;
        living += crowd.lifetime->Present();
        walking += OnTheirWay(crowd.lifetime->ResidentsParent()->gameObject());
        ++frames;
    }
    const double frame = std::chrono::duration<double>(spent).count() / static_cast<double>(frames);
    state.counters["frame_us"] = frame * 1e6;
    state.counters["nav_us"] = UsPerFrame(navigation.spent, frames);
    state.counters["anim_us"] = UsPerFrame(animation.spent, frames);
    state.counters["residents"] = static_cast<double>(living) / static_cast<double>(frames);
    state.counters["walking"] = static_cast<double>(walking) / static_cast<double>(frames);
    if (wanted == 0) {
        shippedEmptyFrame[seed] = frame;
    } else if (auto empty = shippedEmptyFrame.find(seed); empty != shippedEmptyFrame.end()) {
        const double own = frame - empty->second;
        const RawRun raw = RunRawCrowd(world.Service<NavMeshWorld>(),
                                       crowd.lifetime->ResidentsParent()->gameObject().GetComponentsInChildren<NavMeshAgent>(), frames);
        state.counters["residents_us"] = own * 1e6;
        CountAgainstRaw(state, own, static_cast<double>(living) / static_cast<double>(frames), raw, frames);
        ShippedSums& sums = shippedSums[wanted];
        sums.own += own * 1e6;
        sums.perResident += state.counters["per_resident_us"];
        sums.rawPerAgent += state.counters["raw_per_agent_us"];
        sums.ratio += state.counters["ratio"];
        ++sums.runs;
    }
    world.Quit();
}
BENCHMARK(ShippedLevelResidents)
    ->ArgsProduct({{0, 25, 100, 200}, {std::begin(kShippedSeeds), std::end(kShippedSeeds)}})
    ->ArgNames({"residents", "seed"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1500);

// The seeds' means of the cases above; against_100 is the mean own cost against the 100 residents' one.
void ShippedLevelResidentsMean(benchmark::State& state) {
    const int wanted = static_cast<int>(state.range(0));
    for (auto _ : state) {
    }
    const ShippedSums& sums = shippedSums[wanted];
    if (sums.runs == 0) {
        state.SkipWithError("no seed of this case ran");
        return;
    }
    const double runs = sums.runs;
    state.counters["residents_us"] = sums.own / runs;
    state.counters["per_resident_us"] = sums.perResident / runs;
    state.counters["raw_per_agent_us"] = sums.rawPerAgent / runs;
    state.counters["ratio"] = sums.ratio / runs;
    state.counters["seeds"] = runs;
    if (auto hundred = shippedSums.find(100); wanted != 100 && hundred != shippedSums.end() && hundred->second.runs)
        state.counters["against_100"] = (sums.own / runs) / (hundred->second.own / hundred->second.runs);
}
BENCHMARK(ShippedLevelResidentsMean)->ArgName("residents")->Arg(25)->Arg(100)->Arg(200)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
