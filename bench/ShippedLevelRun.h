#pragma once

// What the benchmarks that play a shipped level share: a data folder with a save, the way into the level
// as a player taps it, the level's sites on show, hired workers and a crowd of residents kept about.

#include "engine/canvas/CanvasSystem.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Renderer.h"
#include "game/activities/workers/CarryWorkers.h"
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
#include "game/unit/movement/UnitMovement.h"
#include "game/unit/player/Player.h"

#include "bench/ShippedLevelSave.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace bench {

namespace fs = std::filesystem;
using namespace engine;

constexpr float kShippedDt = 0.02f;
constexpr int kShippedWidth = 540;
constexpr int kShippedHeight = 960;

// A data folder of the process's own holding the save (by default one that opens the level with its
// building complete); it goes when the run ends.
struct Sandbox {
    Sandbox(const std::string& name, const Json& save)
        : folder(fs::temp_directory_path() / ("storeyline-bench-" + name + "-" + std::to_string(::getpid()))) {
        fs::remove_all(folder);
        fs::create_directories(folder / "data");
        Files::SetPersistentDataPath(folder / "data");
        std::ofstream(folder / "data" / "save.dat", std::ios::binary) << game::SavePacker().Pack(save);
        Prefs::Open();
        // A returning player answered the consent pop-up long ago.
        Prefs::SetString("cons", "1");
    }
    Sandbox(const ShippedLevel& level, const std::string& name) : Sandbox(name, SaveWith(level, level.floors)) {}
    ~Sandbox() { fs::remove_all(folder); }
    fs::path folder;
};

inline void Tap(World& world, Vector2 at) {
    if (!world.Service<CanvasSystem>().PointerDown(0, at)) world.Service<InputSystem>().PointerDown(0, at);
    if (!world.Service<CanvasSystem>().PointerUp(0, at)) world.Service<InputSystem>().PointerUp(0, at);
}

inline game::Player* PlayingPlayer(World& world) {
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
inline void ShowEverySite(GameObject& area) {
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
inline int HireWorkers(World& world, game::Application& app, const Vector3& near, int count) {
    auto* coffee = FindWith<game::ProductionStation>(world, [](auto& s) { return s.productType == game::ProductTypeEnum::Lemonade; });
    auto* bar = FindWith<game::ProductStack>(world, [](auto& s) { return !s.giver && s.productType == game::ProductTypeEnum::Lemonade; });
    auto* cooler = FindWith<game::ProductionStation>(world, [](auto& s) { return s.productType == game::ProductTypeEnum::Sausage; });
    auto* grill = FindWith<game::ProductStack>(world, [](auto& s) { return !s.giver && s.productType == game::ProductTypeEnum::Sausage; });
    if (!coffee || !bar || !cooler || !grill) return 0;
    auto& container = app.container();
    auto* holder = GameObject::Create("Workers");
    holder->SetActive(false);
    int made = 0;
    for (int i = 0; i < count; ++i) {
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

// Keeps `wanted` residents about: new ones at the level's spawn places, each sent to the next point on
// show (besides those the level's own dispatcher sends).
struct Crowd {
    int wanted = 0;
    game::ResidentsLifetime* lifetime = nullptr;
    std::vector<game::AActivityPoint*> points;
    std::vector<game::SpawnPoint*> spawns;
    size_t next = 0;

    Crowd(World& world, int wanted) : wanted(wanted) {
        lifetime = world.FindObjectOfType<game::ResidentsLifetime>();
        for (auto* p : world.FindObjectsOfType<game::AActivityPoint>())
            if (p->gameObject().activeInHierarchy()) points.push_back(p);
        spawns = world.FindObjectsOfType<game::SpawnPoint>();
    }
    void TopUp() {
        if (!lifetime || points.empty() || spawns.empty()) return;
        for (int present = lifetime->Present(); present < wanted; ++present, ++next) {
            game::AActivityPoint& point = *points[next % points.size()];
            lifetime->Create(lifetime->ResidentsParent(), spawns[next % spawns.size()]->transform(), point);
        }
    }
};

// The level empty: nobody comes, and the few already about are sent away.
inline void SendResidentsAway(World& world) {
    if (auto* spawner = world.FindObjectOfType<game::ResidentsSpawner2>()) spawner->SetEnabled(false);
    for (auto* resident : world.FindObjectsOfType<game::ResidentLinks>()) Destroy(&resident->gameObject());
}

// Starts the game on the saved level, taps through the home window and returns the player once it can
// move, or null if the level never starts.
inline game::Player* PlaySavedLevel(World& world, game::Application& app) {
    app.Start(world);
    Renderer::ConnectCanvasCamera(world, kShippedWidth, kShippedHeight);
    const Vector2 centre{kShippedWidth / 2.0f, kShippedHeight / 2.0f};
    for (int i = 0; i < 3000 && !PlayingPlayer(world); ++i) {
        if (i % 30 == 29 && world.FindObjectOfType<game::HomeWindow>()) Tap(world, centre);
        world.Step(kShippedDt);
    }
    return PlayingPlayer(world);
}

}  // namespace bench
