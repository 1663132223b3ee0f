#include "app/Host.h"

#include "app/Autoplay.h"
#include "app/CommandLine.h"
#include "app/FrameStats.h"
#include "app/ScreenshotSeries.h"
#include "app/WindowHost.h"
#include "game/economy/shop/ShopAssets.h"
#include "game/economy/shop/ShopItem.h"
#include "game/economy/wallets/InGameCurrencyWallet.h"
#include "game/foundation/app/Application.h"
#include "game/foundation/levels/LevelProvider.h"
#include "game/foundation/levels/LevelSignals.h"
#include "game/foundation/app/AppSignals.h"
#include "game/ui/debug/DebugPanel.h"
#include "game/ui/windows/IUIFactory.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Haptics.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/di/SignalBus.h"
#include "engine/render/Renderer.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>

namespace storeyline {
namespace fs = std::filesystem;

namespace {

template <class Currency>
std::string BalanceOf(engine::di::Container& container) {
    auto* wallet = container.TryResolve<game::IInGameCurrencyWallet<Currency>>();
    return wallet ? std::to_string(wallet->Balance()) : "-";
}

// Frames a window of --screenshot-window is left to settle before its picture.
constexpr int kScreenshotWindowSettleFrames = 60;
// The gems the autoplay is given for its shop visit.
constexpr int kAutoplayGemsGift = 50;
constexpr const char* kAutoplayShopItem = "Shop/Items/CashPackBig";

// A window of this type (its template's name) is open and done fading in.
bool WindowHasOpened(engine::di::Container& container, const std::string& type) {
    auto* factory = container.TryResolve<game::IUIFactory>();
    if (!factory) return false;
    for (auto* w : factory->OpenedWindows())
        if (w->gameObject().name() == type && !w->IsOpening() && !w->IsClosing()) return true;
    return false;
}

fs::path FindResources(const std::string& given) {
    if (!given.empty()) return given;
    if (const char* env = std::getenv("STOREYLINE_RESOURCES"); env && *env) return env;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    for (fs::path dir = exe.parent_path(); !ec && !dir.empty(); dir = dir.parent_path()) {
        std::error_code unreadable;  // a folder on the way we may not look into holds no resources of ours
        if (fs::is_directory(dir / "resources" / "Scenes", unreadable)) return dir / "resources";
        if (dir == dir.root_path()) break;
    }
#ifdef STOREYLINE_RESOURCES_DIR
    return STOREYLINE_RESOURCES_DIR;
#else
    return "resources";
#endif
}

int RunGame(const Options& o) {
    engine::World world;
    {
        // The application goes before the world: its services outlive no scene object that uses them.
        game::Application app;
        app.Start(world);
        std::unique_ptr<Autoplay> autoplay;
        if (o.autoplay) {
            autoplay = std::make_unique<Autoplay>(world);
            autoplay->SetLevelReport([&app] {
                auto& c = app.container();
                return "money " + BalanceOf<game::MoneyCurrency>(c) + ", keys " + BalanceOf<game::KeysCurrency>(c);
            });
            autoplay->SetShopGift([&app] {
                // A tester's gift, once per data folder: what the dearest cash pack costs, so the visit has
                // one thing to buy. A folder whose pack was bought before keeps its economy as it is.
                auto& c = app.container();
                auto* gems = c.TryResolve<game::IInGameCurrencyWallet<game::GemsCurrency>>();
                auto* assets = c.TryResolve<game::ShopAssets>();
                auto pack = assets ? assets->Load<game::ShopItem>(kAutoplayShopItem) : nullptr;
                if (!gems || !pack || pack->BoughtCount() > 0) return false;
                gems->Put(kAutoplayGemsGift);
                return true;
            });
            autoplay->SetLevelsToPlay(o.levels);
            autoplay->Start();
        }

        // The developer panel opens over the game once its scene is up: asked for, or in a debug build
        // when nothing plays by itself (the panel would stand in the autoplay's way).
        engine::Connections panelHooks;
        bool panelOpened = !(game::DebugPanelReachable(o.debugPanel) && (o.debugPanel || !o.autoplay));
        if (auto* bus = app.container().TryResolve<engine::di::SignalBus>(); bus && !panelOpened) {
            panelHooks.Add(bus->Subscribe<game::GameSceneLoaded>([&app, &panelOpened] {
                if (panelOpened) return;
                panelOpened = true;
                if (auto* factory = app.container().TryResolve<game::IDebugPanelFactory>()) factory->CreateDebugPanel();
            }));
        }

        // The worst frame is the worst while a level is played: from the frame after it starts until the
        // next one is prepared.
        FrameStats stats;
        engine::Connections statsHooks;
        if (auto* bus = app.container().TryResolve<engine::di::SignalBus>()) {
            statsHooks.Add(bus->Subscribe<game::LevelStarted>([&stats] { stats.CountWorstFromNextFrame(); }));
            statsHooks.Add(bus->Subscribe<game::PrepareLevel>([&stats] { stats.StopCountingWorst(); }));
        }
        auto started = std::chrono::steady_clock::now();
        const float dt = static_cast<float>(o.dt);
        bool windowed = !o.headless && o.screenshot.empty() && DisplayAvailable();
        int status = 0;
        if (!o.screenshot.empty()) {
            bool windowShown = false;
            int framesShown = 0;
            auto finished = [&] {
                if (o.screenshotWindow.empty()) return autoplay && autoplay->Finished();
                if (!windowShown && !(windowShown = WindowHasOpened(app.container(), o.screenshotWindow))) return false;
                // Once it is up the autoplay lets go (skipping only placeholder adverts that come up over
                // it), so the picture shows the window as it opened, and the window gets a moment for its
                // parts to start and their fades to end.
                if (framesShown++ == 0 && autoplay) autoplay->HoldStill();
                return framesShown > kScreenshotWindowSettleFrames;
            };
            if (!RenderScreenshot(world, o.screenshot, o.frames < 0 ? 30 : o.frames, dt, 540, 960, finished, &stats))
                status = 1;
            if (!o.screenshotWindow.empty() && !windowShown) {
                engine::Log::Error("Screenshot: no {} opened within {} frames; the picture shows the last frame",
                                   o.screenshotWindow, o.frames < 0 ? 30 : o.frames);
                status = 1;
            }
        } else if (windowed) {
            WindowOptions window;
            window.frames = o.frames;
            window.stats = &stats;
            status = RunWindowed(world, window);
            if (status != 0) {
                engine::Log::Warning("No window could be opened; running headless");
                windowed = false;
                status = 0;
            }
        }
        if (!windowed && o.screenshot.empty()) {
            // Nothing draws headless, so world-space canvases learn the camera and screen here.
            WindowOptions screen;
            engine::Renderer::ConnectCanvasCamera(world, screen.width, screen.height);
            std::unique_ptr<ScreenshotSeries> series;
            if (!o.screenshots.empty()) {
                series = std::make_unique<ScreenshotSeries>(world, app.container(), o.screenshots);
                if (!series->ready()) status = 1;
            }
            const int frames = o.frames < 0 ? 600 : o.frames;
            for (int i = 0; i < frames && !world.quitRequested() && !(autoplay && autoplay->Finished()); ++i) {
                const auto began = std::chrono::steady_clock::now();
                world.Step(dt);
                stats.Frame(began, std::chrono::steady_clock::now());
                if (series) series->AfterFrame();
            }
        }
        auto wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        // Levels asked for and not played through are a failed run, not one that merely ended.
        if (autoplay && o.levels > 0 && !autoplay->Finished() && !world.quitRequested())
            engine::Log::Error("Autoplay: {0} of the {1} levels asked for were completed when the run's {2} frames ran out",
                               autoplay->levelsCompleted(), o.levels, world.frameCount());
        world.Quit();

        long run = world.frameCount();
        auto& c = app.container();
        auto* levels = c.TryResolve<game::ILevelProvider>();
        std::string level = levels ? std::to_string(levels->CurrentLevelNumber()) : "-";
        std::printf("storeyline: frames %ld, simulated %.2f s, level %s, money %s, keys %s, gems %s, wall %.3f ms/frame, "
                    "%s\n",
                    run, static_cast<double>(world.time()), level.c_str(), BalanceOf<game::MoneyCurrency>(c).c_str(),
                    BalanceOf<game::KeysCurrency>(c).c_str(), BalanceOf<game::GemsCurrency>(c).c_str(),
                    run > 0 ? wall * 1000.0 / static_cast<double>(run) : 0.0, stats.Summary(windowed).c_str());
        std::fflush(stdout);
        if (status != 0) return status;
    }
    if (o.strict && engine::Log::ErrorCount() > 0) return 1;
    return 0;
}

}  // namespace

int RunMain(int argc, char** argv) {
    Options o;
    if (auto status = ParseCommandLine(argc, argv, o, std::cout, std::cerr)) return *status;

    engine::LogLevel level;
    engine::Log::ParseLevel(o.logLevel, level);
    engine::Log::SetLevel(level);

    fs::path resources = FindResources(o.resources);
    std::error_code unreadable;
    const fs::file_status scenes = fs::status(resources / "Scenes", unreadable);
    // A folder that is there but closed to us is broken start content, not a missing one.
    if (scenes.type() == fs::file_type::none) {
        std::fprintf(stderr, "storeyline: the game stopped: cannot read the resources folder %s: %s\n",
                     resources.string().c_str(), unreadable.message().c_str());
        return 3;
    }
    if (!fs::is_directory(scenes)) {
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

    // Sound and rumble only where a player sits at a window; headless runs keep the silent null output.
    if (!o.headless && o.screenshot.empty() && DisplayAvailable()) {
        engine::AudioDevice::Open();
        engine::Haptics::OpenDevice();
    }
    struct OutputsClose {
        ~OutputsClose() {
            engine::AudioDevice::Close();
            engine::Haptics::CloseDevice();
        }
    } outputsClose;

    // Content the game cannot start or run without (a missing levels order, an unreadable input map)
    // ends the run here with one line, rather than aborting.
    try {
        return RunGame(o);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "storeyline: the game stopped: %s\n", e.what());
        return 3;
    }
}


}  // namespace storeyline
