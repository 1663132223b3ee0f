// The busiest shipped level as a long-time player keeps it: Main3 from a save with its building complete,
// every site shown, 100 residents about and 10 hired workers serving the cafe and the barbecue, headless
// and undrawn; beside it the same level empty (no residents, no workers). Each frame is timed on the
// thread's CPU clock, and so are its parts: physics (the fixed steps), navigation (the crowd's update),
// animation (sampling every animator) and logic (everything else: components, routines, tweens, saves).
// Run: bench_LivingLevel --benchmark_counters_tabular=true
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/construction/building/MultiStoreyBuilding.h"

#include "bench/ShippedLevelRun.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;
using namespace bench;

// Main3 is level 5 of the shipped order; its building has six floors.
constexpr int kResidents = 100;
constexpr int kWorkers = 10;

void Run(benchmark::State& state, bool living) {
    Resources::SetRoot(STOREYLINE_RESOURCES_DIR);
    Log::SetLevel(LogLevel::Error);
    Sandbox sandbox(kMain3, "living");
    {
        World world;
        game::Application app;
        game::Player* player = PlaySavedLevel(world, app);
        auto* building = world.FindObjectOfType<game::MultiStoreyBuilding>();
        if (!player || !building) {
            state.SkipWithError("the level never started");
            world.Quit();
            return;
        }
        GameObject& area = player->transform().root()->gameObject();
        ShowEverySite(area);
        Crowd crowd(world, kResidents);
        if (living) {
            state.counters["workers"] = HireWorkers(world, app, player->transform().position() + Vector3(4, 0, 0), kWorkers);
        } else {
            SendResidentsAway(world);
        }
        // Settle: the crowd fills, the workers start their rounds, the restored floors' navigation is built.
        for (int i = 0; i < 500; ++i) {
            if (living) crowd.TopUp();
            world.Step(kShippedDt);
        }
        PhaseClock physics(world, Phase::Physics, -1000000, 1000000);
        PhaseClock animation(world, Phase::Animation, -1000000, 1000000);
        // The navigation's crowd runs inside the update phase at order 100.
        PhaseClock navigation(world, Phase::Update, 99, 101);
        Clock::duration total{};
        long frames = 0;
        for (auto _ : state) {
            if (living) crowd.TopUp();
            auto start = Clock::now();
            world.Step(kShippedDt);
            total += Clock::now() - start;
            ++frames;
        }
        const double all = Ms(total);
        const double share = all > 0 ? 100.0 / all : 0;
        state.counters["frame_ms"] = frames ? all / static_cast<double>(frames) : 0;
        state.counters["physics_pct"] = Ms(physics.spent) * share;
        state.counters["nav_pct"] = Ms(navigation.spent) * share;
        state.counters["anim_pct"] = Ms(animation.spent) * share;
        state.counters["logic_pct"] = (all - Ms(physics.spent) - Ms(navigation.spent) - Ms(animation.spent)) * share;
        state.counters["residents"] = crowd.lifetime ? crowd.lifetime->Present() : 0;
        state.counters["floors"] = static_cast<double>(building->Levels.size());
        world.Quit();
    }
}

void EmptyLevel(benchmark::State& state) { Run(state, false); }
void LivingLevel(benchmark::State& state) { Run(state, true); }

BENCHMARK(EmptyLevel)->Unit(benchmark::kMillisecond)->Iterations(1500);
BENCHMARK(LivingLevel)->Unit(benchmark::kMillisecond)->Iterations(1500);

}  // namespace

BENCHMARK_MAIN();
