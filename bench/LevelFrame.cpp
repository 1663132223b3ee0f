// One frame of a shipped main level as a phone plays it, against the 16.7 ms budget: the whole game
// (every service, the level's objects, physics, navigation, animation, tweens) on a site whose building
// stands complete, with the player walking under a held stick. Nothing is drawn. The level comes from
// a save, as a returning player meets it.
// Run: bench_LevelFrame --benchmark_counters_tabular=true
#include "engine/camera/Camera.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Renderer.h"
#include "game/construction/building/MultiStoreyBuilding.h"
#include "game/foundation/app/Application.h"
#include "game/foundation/save/SavePacker.h"
#include "game/ui/gamewindows/GameWindows.h"
#include "game/unit/movement/UnitMovement.h"
#include "game/unit/player/Player.h"

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace engine;

constexpr float kDt = 0.02f;
constexpr int kWidth = 540;
constexpr int kHeight = 960;

// The saved game the benchmark starts from: the level number, and that level's building with every
// floor of its limit standing finished (its saver's id and limit read from the level's own template).
Json SaveAt(int level, const std::string& area) {
    Json save = Json::parse(R"({
        "header": {"saveDate": {"$date": 1700000000000}, "serializationVersion": 1},
        "LastAttemptSave": {"OverallStartedLevels": 1, "Attempt": 0},
        "LevelsState": {"LevelsState": {}},
        "GameAnalyticEvents": {"EventData": []}})");
    save["LevelSave"] = {{"Level", level}};
    const Json* doc = Resources::LoadJson(area);
    if (!doc) return save;
    std::string saverId;
    int floors = 0;
    std::function<void(const Json&)> visit = [&](const Json& node) {
        for (const auto& c : node.value("components", Json::array())) {
            const auto type = c.value("type", "");
            if (type == "MultiStoreyBuildingSaver") saverId = c["fields"].value("id", "");
            if (type == "MultiStoreyBuilding") floors = c["fields"].value("levelsLimit", 0);
        }
        for (const auto& child : node.value("children", Json::array())) visit(child);
    };
    visit(*doc);
    Json building = {{"$type", "Storeyline.BuildingState, Storeyline"}, {"DesignNotSelected", false}};
    building["LevelsStates"] = Json::array();
    // Every floor template has four stages.
    for (int i = 0; i < floors; ++i)
        building["LevelsStates"].push_back({{"DesignIndex", 0}, {"CompletedStagesCount", 4}});
    save["LevelsState"]["LevelsState"][std::to_string(level)]["SaveableStates"][saverId] = building;
    return save;
}

// A finger on the screen: the canvas first, the game's input when the canvas does not take it.
struct Finger {
    World& world;
    bool Down(Vector2 at) {
        if (world.Service<CanvasSystem>().PointerDown(0, at)) return true;
        world.Service<InputSystem>().PointerDown(0, at);
        return false;
    }
    void Move(Vector2 at) {
        if (!world.Service<CanvasSystem>().PointerMove(0, at)) world.Service<InputSystem>().PointerMove(0, at);
    }
    void Up(Vector2 at) {
        if (!world.Service<CanvasSystem>().PointerUp(0, at)) world.Service<InputSystem>().PointerUp(0, at);
    }
};

game::Player* PlayingPlayer(World& world) {
    auto* player = world.FindObjectOfType<game::Player>();
    auto* movement = player ? player->gameObject().GetComponent<game::UnitMovement>() : nullptr;
    return movement && movement->Enabled() ? player : nullptr;
}

// Main1 (four floors) is level 3 of the shipped order, Main3 (six floors) level 5.
void ShippedMainLevelFrame(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const std::string area = level == 3 ? "Levels/Main1" : "Levels/Main3";
    Resources::SetRoot(STOREYLINE_RESOURCES_DIR);
    Log::SetLevel(LogLevel::Error);
    fs::path data = fs::temp_directory_path() / ("storeyline-bench-level-" + std::to_string(::getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    Files::SetPersistentDataPath(data);
    std::ofstream(data / "save.dat", std::ios::binary) << game::SavePacker().Pack(SaveAt(level, area));
    Prefs::Open();
    {
        World world;
        game::Application app;
        app.Start(world);
        Renderer::ConnectCanvasCamera(world, kWidth, kHeight);
        Finger finger{world};
        const Vector2 centre{kWidth / 2.0f, kHeight / 2.0f};

        // Through the home screen into play, as a player taps it away.
        for (int i = 0; i < 3000 && !PlayingPlayer(world); ++i) {
            if (i % 30 == 29 && world.FindObjectOfType<game::HomeWindow>()) {
                finger.Down(centre);
                finger.Up(centre);
            }
            world.Step(kDt);
        }
        game::Player* player = PlayingPlayer(world);
        if (!player) {
            state.SkipWithError("the level never started");
        } else {
            finger.Down(centre);
            float angle = 0;
            const Vector3 start = player->transform().position();
            for (auto _ : state) {
                // The stick turns steadily, so the player walks loops near the start, clear of the
                // revealed completion zone; a loop that drifted away is steered back, as seen through
                // the camera.
                angle += 0.03f;
                Vector2 stick{std::cos(angle), std::sin(angle)};
                Vector3 back = start - player->transform().position();
                back.y = 0;
                if (auto* camera = Camera::main(); camera && glm::length(back) > 4.0f) {
                    Vector3 right = camera->transform().right(), up = camera->transform().up();
                    right.y = up.y = 0;
                    stick = Vector2(glm::dot(back, glm::normalize(right)), glm::dot(back, glm::normalize(up)));
                    stick = glm::normalize(stick);
                }
                finger.Move(centre + stick * 150.0f);
                world.Step(kDt);
            }
            finger.Up(centre);
            const Vector3 end = player->transform().position();
            state.counters["walked_m"] = glm::distance(Vector2(start.x, start.z), Vector2(end.x, end.z));
            state.counters["height_m"] = end.y;
            state.counters["objects"] = static_cast<double>(world.AllObjects().size());
            auto* building = world.FindObjectOfType<game::MultiStoreyBuilding>();
            state.counters["floors"] = building ? static_cast<double>(building->Levels.size()) : 0;
            state.counters["complete"] = building && building->Completed() ? 1 : 0;
        }
        world.Quit();
    }
    fs::remove_all(data);
}

BENCHMARK(ShippedMainLevelFrame)->Arg(3)->Arg(5)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
