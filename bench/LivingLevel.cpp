// The busiest shipped level as a long-time player keeps it: Main3 from a save with its building complete,
// every site shown, 100 residents about and 10 hired workers serving the cafe and the barbecue, headless
// and undrawn; beside it the same level empty (no residents, no workers). Each frame is timed on the
// thread's CPU clock, and so are its parts: physics (the fixed steps), navigation (the crowd's update),
// animation (sampling every animator) and logic (everything else: components, routines, tweens, saves).
// Run: bench_LivingLevel --benchmark_counters_tabular=true
#include "engine/canvas/CanvasSystem.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Renderer.h"
#include "game/activities/workers/CarryWorkers.h"
#include "game/construction/building/MultiStoreyBuilding.h"
#include "game/foundation/app/Application.h"
#include "game/foundation/save/SavePacker.h"
#include "game/residents/activity/AActivityPoint.h"
#include "game/residents/activity/ProductStack.h"
#include "game/residents/activity/ProductionStation.h"
#include "game/residents/activity/ResidentsLifetime.h"
#include "game/residents/activity/SpawnPoints.h"
#include "game/residents/bots/BotStateMachine.h"
#include "game/residents/resident/ResidentLinks.h"
#include "game/ui/gamewindows/GameWindows.h"
#include "game/unit/movement/Unit.h"
#include "game/unit/movement/UnitMovement.h"
#include "game/unit/player/Player.h"

#include "bench/ShippedLevelSave.h"

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace engine;

using bench::Clock;
using bench::Ms;

constexpr float kDt = 0.02f;
constexpr int kWidth = 540;
constexpr int kHeight = 960;
// Main3 is level 5 of the shipped order; its building has six floors.
constexpr int kResidents = 100;
constexpr int kWorkers = 10;

struct Sandbox {
    Sandbox() : folder(fs::temp_directory_path() / ("storeyline-bench-living-" + std::to_string(::getpid()))) {
        fs::remove_all(folder);
        fs::create_directories(folder / "data");
        Files::SetPersistentDataPath(folder / "data");
        std::ofstream(folder / "data" / "save.dat", std::ios::binary) << game::SavePacker().Pack(bench::SaveWith(bench::kMain3, bench::kMain3.floors));
        Prefs::Open();
        // A returning player answered the consent pop-up long ago.
        Prefs::SetString("cons", "1");
    }
    ~Sandbox() { fs::remove_all(folder); }
    fs::path folder;
};

void Tap(World& world, Vector2 at) {
    if (!world.Service<CanvasSystem>().PointerDown(0, at)) world.Service<InputSystem>().PointerDown(0, at);
    if (!world.Service<CanvasSystem>().PointerUp(0, at)) world.Service<InputSystem>().PointerUp(0, at);
}

game::Player* PlayingPlayer(World& world) {
    auto* player = world.FindObjectOfType<game::Player>();
    auto* movement = player ? player->gameObject().GetComponent<game::UnitMovement>() : nullptr;
    return movement && movement->Enabled() ? player : nullptr;
}

// Times a phase of the frame, or (with an order) the span between two hooks inside one.
struct PhaseClock {
    PhaseClock(World& world, Phase phase, int from, int to) {
        before_ = world.OnPhase(phase, from, [this] { start_ = Clock::now(); });
        after_ = world.OnPhase(phase, to, [this] { spent += Clock::now() - start_; });
    }
    Clock::duration spent{};

private:
    Clock::time_point start_;
    Connection before_, after_;
};

// Every site of the level on show: the pool and the garden, which the level flow would open later.
void ShowEverySite(GameObject& area) {
    std::function<void(Transform&)> walk = [&](Transform& t) {
        const std::string& name = t.gameObject().name();
        if (name.size() > 5 && name.ends_with("_Site") && !t.gameObject().activeSelf()) t.gameObject().SetActive(true);
        for (int i = 0; i < t.childCount(); ++i) walk(*t.GetChild(i));
    };
    walk(area.transform());
}

template <class T, class F>
T* FindWith(World& world, F pick) {
    for (auto* c : world.FindObjectsOfType<T>())
        if (pick(*c)) return c;
    return nullptr;
}

// Hired workers as the level holds them: the worker template with a carry family's states, half at the
// cafe, half at the barbecue (they share the stations, so most of them wait their turn).
int HireWorkers(World& world, game::Application& app, const Vector3& near) {
    auto* coffee = FindWith<game::ProductionStation>(world, [](auto& s) { return s.productType == game::ProductTypeEnum::Lemonade; });
    auto* bar = FindWith<game::ProductStack>(world, [](auto& s) { return !s.giver && s.productType == game::ProductTypeEnum::Lemonade; });
    auto* cooler = FindWith<game::ProductionStation>(world, [](auto& s) { return s.productType == game::ProductTypeEnum::Sausage; });
    auto* grill = FindWith<game::ProductStack>(world, [](auto& s) { return !s.giver && s.productType == game::ProductTypeEnum::Sausage; });
    if (!coffee || !bar || !cooler || !grill) return 0;
    auto& container = app.container();
    auto* holder = GameObject::Create("Workers");
    holder->SetActive(false);
    int made = 0;
    for (int i = 0; i < kWorkers; ++i) {
        InstantiateOptions options;
        options.parent = &holder->transform();
        options.injector = &container;
        options.setPose = true;
        options.position = near + Vector3(static_cast<float>(i % 5) - 2.0f, 0.02f, static_cast<float>(i / 5) * 1.5f);
        GameObject* bot = Instantiate(TemplateRef{"Templates/Workers/WorkerBot"}, options);
        if (!bot) continue;
        auto* states = GameObject::Create("States", &bot->transform());
        auto* machine = bot->GetComponent<game::BotStateMachine>();
        auto state = [&]<class T>(const char* name) {
            return container.InstantiateComponent<T>(*GameObject::Create(name, &states->transform()));
        };
        if (i % 2 == 0) {
            auto* make = state.operator()<game::Cafe::MakeDrinks>("MakeDrinks");
            make->drinkStations = {Ref<game::ProductionStation>(coffee)};
            state.operator()<game::Cafe::ServeDrinks>("ServeDrinks")->barStack = bar;
            machine->initialState = make;
        } else {
            auto* take = state.operator()<game::Barbecue::TakeProduct>("TakeProduct");
            take->barbecueStations = {Ref<game::ProductionStation>(cooler)};
            state.operator()<game::Barbecue::GiveProduct>("GiveProduct")->barbecueStacks = {Ref<game::ProductStack>(grill)};
            machine->initialState = take;
        }
        ++made;
    }
    holder->SetActive(true);
    return made;
}

// Keeps kResidents about: new ones at the level's spawn places, each sent to the next point on show.
struct Crowd {
    game::ResidentsLifetime* lifetime = nullptr;
    std::vector<game::AActivityPoint*> points;
    std::vector<game::SpawnPoint*> spawns;
    size_t next = 0;

    explicit Crowd(World& world) {
        lifetime = world.FindObjectOfType<game::ResidentsLifetime>();
        for (auto* p : world.FindObjectsOfType<game::AActivityPoint>())
            if (p->gameObject().activeInHierarchy()) points.push_back(p);
        spawns = world.FindObjectsOfType<game::SpawnPoint>();
    }
    void TopUp() {
        if (!lifetime || points.empty() || spawns.empty()) return;
        for (int present = lifetime->Present(); present < kResidents; ++present, ++next) {
            game::AActivityPoint& point = *points[next % points.size()];
            lifetime->Create(lifetime->ResidentsParent(), spawns[next % spawns.size()]->transform(), point);
        }
    }
};

void Run(benchmark::State& state, bool living) {
    Resources::SetRoot(STOREYLINE_RESOURCES_DIR);
    Log::SetLevel(LogLevel::Error);
    Sandbox sandbox;
    {
        World world;
        game::Application app;
        app.Start(world);
        Renderer::ConnectCanvasCamera(world, kWidth, kHeight);
        const Vector2 centre{kWidth / 2.0f, kHeight / 2.0f};
        for (int i = 0; i < 3000 && !PlayingPlayer(world); ++i) {
            if (i % 30 == 29 && world.FindObjectOfType<game::HomeWindow>()) Tap(world, centre);
            world.Step(kDt);
        }
        game::Player* player = PlayingPlayer(world);
        auto* building = world.FindObjectOfType<game::MultiStoreyBuilding>();
        if (!player || !building) {
            state.SkipWithError("the level never started");
            world.Quit();
            return;
        }
        GameObject& area = player->transform().root()->gameObject();
        ShowEverySite(area);
        Crowd crowd(world);
        if (living) {
            state.counters["workers"] = HireWorkers(world, app, player->transform().position() + Vector3(4, 0, 0));
        } else if (auto* spawner = world.FindObjectOfType<game::ResidentsSpawner2>()) {
            // Empty: nobody comes, and the few already about are sent away.
            spawner->SetEnabled(false);
            for (auto* resident : world.FindObjectsOfType<game::ResidentLinks>()) Destroy(&resident->gameObject());
        }
        // Settle: the crowd fills, the workers start their rounds, the restored floors' navigation is built.
        for (int i = 0; i < 500; ++i) {
            if (living) crowd.TopUp();
            world.Step(kDt);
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
            world.Step(kDt);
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
