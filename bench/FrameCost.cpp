// What a frame costs under load, in one program: the shipped Main1 and Main3 frames (with the share their
// physics phase takes), the same level with 1,000 money pick-ups lying about, and a copy of Main1 grown to 40 floors
// where floors keep finishing, where the worst single frame counts (a finished floor must not stall the
// game). Nothing is drawn; each level comes from a save, as a returning player meets it.
// Run: bench_FrameCost --benchmark_counters_tabular=true
#include "engine/camera/Camera.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/construction/building/MultiStoreyBuilding.h"
#include "game/economy/pickups/CollectablesPool.h"
#include "game/foundation/app/Application.h"
#include "game/unit/player/Player.h"

#include "bench/ShippedLevelRun.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>

namespace {

using namespace engine;
using namespace bench;

// A level designer's copy of the shipped content, with Main1's building limit changed.
fs::path ContentWithFloors(const fs::path& under, int floors) {
    fs::path root = under / "resources";
    fs::copy(STOREYLINE_RESOURCES_DIR, root, fs::copy_options::recursive);
    std::ifstream in(root / "Levels" / "Main1.json");
    Json area = Json::parse(in);
    // The building's limit, and the completion zone's wait for the whole building (a condition held in
    // the zone's fields).
    std::function<void(Json&)> patch = [&](Json& node) {
        if (node.is_object()) {
            const auto type = node.value("type", "");
            if (type == "MultiStoreyBuilding") node["fields"]["levelsLimit"] = floors;
            if (type == "BuildingLevelsCounter") node["fields"]["targetLevelCount"] = floors;
        }
        if (node.is_structured())
            for (auto& child : node) patch(child);
    };
    patch(area);
    std::ofstream(root / "Levels" / "Main1.json") << area.dump(1);
    return root;
}

// A finger on the screen: the canvas first, the game's input when the canvas does not take it.
struct Finger {
    World& world;
    void Down(Vector2 at) {
        if (!world.Service<CanvasSystem>().PointerDown(0, at)) world.Service<InputSystem>().PointerDown(0, at);
    }
    void Move(Vector2 at) {
        if (!world.Service<CanvasSystem>().PointerMove(0, at)) world.Service<InputSystem>().PointerMove(0, at);
    }
    void Up(Vector2 at) {
        if (!world.Service<CanvasSystem>().PointerUp(0, at)) world.Service<InputSystem>().PointerUp(0, at);
    }
};

// Times each frame and the physics phase inside it.
struct FrameClock {
    explicit FrameClock(World& world) : physics(world, Phase::Physics, -1000000, 1000000) {}
    void Step(World& world) {
        auto start = Clock::now();
        world.Step(kShippedDt);
        auto took = Clock::now() - start;
        total += took;
        worst = std::max(worst, took);
        ++frames;
    }
    void Report(benchmark::State& state) const {
        state.counters["frame_ms"] = frames ? Ms(total) / static_cast<double>(frames) : 0;
        state.counters["physics_pct"] = total.count() ? 100.0 * Ms(physics.spent) / Ms(total) : 0;
        state.counters["worst_ms"] = Ms(worst);
        state.counters["frames"] = static_cast<double>(frames);
    }
    Clock::duration total{}, worst{};
    PhaseClock physics;
    long frames = 0;
};

// The data folder with the save, and (with floors) the content the run reads; both go when the run ends.
struct ContentSandbox : Sandbox {
    ContentSandbox(const Json& save, int floors) : Sandbox("frame", save) {
        if (floors > 0) {
            Resources::SetRoot(ContentWithFloors(folder, floors));
            Resources::ClearCache();
        }
    }
    ~ContentSandbox() {
        Resources::SetRoot(STOREYLINE_RESOURCES_DIR);
        Resources::ClearCache();
    }
};

// Money lying on the ground in a ring around the player's start, clear of its walking loop.
int ScatterMoney(World& world, game::Application& app, const Vector3& around, int count) {
    auto& pool = app.container().Resolve<game::CollectablesPool>();
    auto& physics = world.Service<PhysicsWorld>();
    int placed = 0;
    for (int ring = 0; placed < count && ring < 200; ++ring) {
        const float radius = 7.0f + 0.6f * static_cast<float>(ring);
        const int around_ = static_cast<int>(2 * 3.14159f * radius / 0.6f);
        for (int i = 0; i < around_ && placed < count; ++i) {
            const float a = 2 * 3.14159f * static_cast<float>(i) / static_cast<float>(around_);
            Vector3 top = around + Vector3(std::cos(a) * radius, 4.0f, std::sin(a) * radius);
            auto hit = physics.Raycast(top, {0, -1, 0}, 8.0f, kDefaultRaycastLayers, QueryTriggerInteraction::Ignore);
            if (!hit) continue;
            game::CollectableReinitializingInfo info;
            info.Position = hit->point + Vector3(0, 0.1f, 0);
            if (pool.Spawn(game::DropType::Money, info)) ++placed;
        }
    }
    return placed;
}

// The world box around every collider of the building's floors.
void BuildingBounds(game::MultiStoreyBuilding& building, Vector3& min, Vector3& max) {
    min = Vector3(std::numeric_limits<float>::max());
    max = -min;
    for (auto* c : building.gameObject().GetComponentsInChildren<Collider>()) {
        Vector3 a, b;
        c->GetBounds(a, b);
        min = glm::min(min, a);
        max = glm::max(max, b);
    }
}

// A level from a save with `floors` of its building standing (for Main1, a copy whose limit is that when it
// is more than the shipped four), with `pickups` of money lying about, the player walking loops under a
// held stick.
// With `floorEvery`, a floor finishes that often as far as navigation is concerned: the tiles under the
// whole building are marked for rebuilding, as the finished floor's geometry marks them.
void WalkLevel(benchmark::State& state, const ShippedLevel& level, int floors, int pickups, int floorEvery) {
    Resources::SetRoot(STOREYLINE_RESOURCES_DIR);
    Log::SetLevel(LogLevel::Error);
    ContentSandbox sandbox(SaveWith(level, floors), floors > level.floors ? floors : 0);
    {
        World world;
        game::Application app;
        game::Player* player = PlaySavedLevel(world, app);
        Finger finger{world};
        const Vector2 centre{kShippedWidth / 2.0f, kShippedHeight / 2.0f};
        auto* building = world.FindObjectOfType<game::MultiStoreyBuilding>();
        if (!player || !building) {
            state.SkipWithError("the level never started");
        } else {
            const Vector3 start = player->transform().position();
            state.counters["pickups"] = ScatterMoney(world, app, start, pickups);
            // The money lands and settles, and the restored floors' navigation is built, before the clock starts.
            for (int i = 0; i < 250; ++i) world.Step(kShippedDt);
            Vector3 min, max;
            BuildingBounds(*building, min, max);
            auto& nav = world.Service<NavMeshWorld>();
            FrameClock clock(world);
            finger.Down(centre);
            float angle = 0;
            long frame = 0;
            for (auto _ : state) {
                // The stick turns steadily, so the player walks loops near the start; a loop that drifted
                // away is steered back, as seen through the camera.
                angle += 0.03f;
                Vector2 stick{std::cos(angle), std::sin(angle)};
                Vector3 back = start - player->transform().position();
                back.y = 0;
                if (auto* camera = Camera::main(); camera && glm::length(back) > 4.0f) {
                    Vector3 right = camera->transform().right(), up = camera->transform().up();
                    right.y = up.y = 0;
                    stick = glm::normalize(
                        Vector2(glm::dot(back, glm::normalize(right)), glm::dot(back, glm::normalize(up))));
                }
                finger.Move(centre + stick * 150.0f);
                if (floorEvery > 0 && ++frame % floorEvery == 0) nav.UpdateArea(min, max);
                clock.Step(world);
            }
            finger.Up(centre);
            clock.Report(state);
            state.counters["floors"] = static_cast<double>(building->Levels.size());
        }
        world.Quit();
    }
}

// A phone's frame of a shipped main level whose building stands complete, against the 16.7 ms budget.
void ShippedMainLevelFrame(benchmark::State& state) {
    const ShippedLevel& level = state.range(0) == kMain3.number ? kMain3 : kMain1;
    WalkLevel(state, level, level.floors, 0, 0);
}
void Main1WithPickups(benchmark::State& state) { WalkLevel(state, kMain1, 4, static_cast<int>(state.range(0)), 0); }
// A floor finishing every three seconds of play on a 40-floor building.
void FortyFloorsFinishing(benchmark::State& state) { WalkLevel(state, kMain1, 40, 0, 150); }

BENCHMARK(ShippedMainLevelFrame)->Arg(kMain1.number)->Arg(kMain3.number)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(Main1WithPickups)->Arg(0)->Arg(1000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(FortyFloorsFinishing)->Unit(benchmark::kMillisecond)->Iterations(1500);

}  // namespace

BENCHMARK_MAIN();
