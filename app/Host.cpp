#include "app/Host.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>

namespace storeyline {
namespace fs = std::filesystem;

namespace {

struct Options {
    bool headless = false;
    int frames = -1;
    double dt = 1.0 / 60.0;
    unsigned long long seed = 1;
    std::string dataDir;
    std::string resources;
    std::string logLevel = "warning";
    bool strict = false;
};

fs::path FindResources(const std::string& given) {
    if (!given.empty()) return given;
    if (const char* env = std::getenv("STOREYLINE_RESOURCES"); env && *env) return env;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    for (fs::path dir = exe.parent_path(); !ec && !dir.empty(); dir = dir.parent_path()) {
        if (fs::is_directory(dir / "resources" / "Scenes")) return dir / "resources";
        if (dir == dir.root_path()) break;
    }
#ifdef STOREYLINE_RESOURCES_DIR
    return STOREYLINE_RESOURCES_DIR;
#else
    return "resources";
#endif
}

}  // namespace

int RunMain(int argc, char** argv) {
    Options o;
    CLI::App cli("Storeyline: a 3D idle construction game", "storeyline");
    cli.add_flag("--headless", o.headless, "Run without a window");
    cli.add_option("--frames", o.frames, "Frames to run, then quit (default: until quit)")->check(CLI::NonNegativeNumber);
    cli.add_option("--dt", o.dt, "Seconds per frame in headless runs")->check(CLI::PositiveNumber);
    cli.add_option("--seed", o.seed, "Seed of the game's random numbers");
    cli.add_option("--data-dir", o.dataDir, "Persistent data folder (saves and preferences)");
    cli.add_option("--resources", o.resources, "Resources folder");
    cli.add_option("--log-level", o.logLevel, "info, warning, error or none")
        ->check(CLI::IsMember({"info", "warning", "error", "none"}));
    cli.add_flag("--strict", o.strict, "Exit with status 1 when an error was logged");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }

    engine::LogLevel level;
    engine::Log::ParseLevel(o.logLevel, level);
    engine::Log::SetLevel(level);

    fs::path resources = FindResources(o.resources);
    if (!fs::is_directory(resources / "Scenes")) {
        std::fprintf(stderr, "storeyline: resources folder not found: %s\n", resources.string().c_str());
        return 2;
    }
    engine::Resources::SetRoot(resources);
    if (!o.dataDir.empty()) engine::Files::SetPersistentDataPath(o.dataDir);
    std::error_code ec;
    fs::create_directories(engine::Files::PersistentDataPath(), ec);
    if (ec) {
        std::fprintf(stderr, "storeyline: cannot create data folder %s: %s\n",
                     engine::Files::PersistentDataPath().string().c_str(), ec.message().c_str());
        return 2;
    }
    engine::Random::Seed(o.seed);
    engine::Prefs::Open();

    engine::World world;
    if (!engine::LoadScene("Loader")) {
        std::fprintf(stderr, "storeyline: the Loader scene could not be loaded\n");
        return 2;
    }

    const int frames = o.frames < 0 ? 600 : o.frames;
    const float dt = static_cast<float>(o.dt);
    auto started = std::chrono::steady_clock::now();
    for (int i = 0; i < frames && !world.quitRequested(); ++i) world.Step(dt);
    auto wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    world.Quit();

    long run = world.frameCount();
    std::printf("storeyline: frames %ld, simulated %.2f s, wall %.3f ms/frame\n", run,
                static_cast<double>(world.time()), run > 0 ? wall * 1000.0 / static_cast<double>(run) : 0.0);
    std::fflush(stdout);
    if (o.strict && engine::Log::ErrorCount() > 0) return 1;
    return 0;
}

}  // namespace storeyline
