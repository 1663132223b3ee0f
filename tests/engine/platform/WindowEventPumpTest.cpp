/*
 * Feeds synthetic SDL events to the window and checks who hears about them. Push fills SDL's own
 * queue, PumpEvents drains it for a world, and the takePointer hook is asked about a press before
 * gameplay's InputSystem listeners may have it. A quit goes through the same queue but ends in
 * component callbacks and a false return from the pump. The platform service tests need no window:
 * they check addresses that must be refused and the folder chosen for saved data.
 */
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Platform.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace engine;

class PumpTest : public ::testing::Test {
protected:
    void SetUp() override {
        // No display is needed: the offscreen driver gives a real window and GL context without one.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        WindowConfig config;
        config.width = 200;
        config.height = 400;
        config.hidden = true;
        if (!window.Open(config)) GTEST_SKIP() << "no window can be made here";
    }

    void Push(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        // SDL copies the event into its queue, so the local one may go out of scope before the
        // pump reads it.
        SDL_PushEvent(&e);
    }

    World world;
    PlatformWindow window;
};

TEST_F(PumpTest, PointersTakenByTheCanvasOnPressNeverReachGameplay) {
    std::vector<std::string> canvas, gameplay;
    window.takePointer = [&](const PointerEvent& e) {
        canvas.push_back(std::to_string(static_cast<int>(e.type)) + "@" + std::to_string(static_cast<int>(e.position.y)));
        // SDL counts y down from the top and PointerEvent up from the bottom: in this window of
        // height 400, a press at SDL y 50 arrives as 350 and is taken.
        return e.position.y > 300;  // the canvas has a bar along the top
    };
    auto c = world.Service<InputSystem>().OnPointer(0, [&](const PointerEvent& e) {
        gameplay.push_back(std::to_string(static_cast<int>(e.type)) + "@" + std::to_string(static_cast<int>(e.position.y)));
    });

    Push(SDL_MOUSEBUTTONDOWN, 100, 50);  // y 350 from the bottom: the canvas's
    Push(SDL_MOUSEMOTION, 100, 300);
    Push(SDL_MOUSEBUTTONUP, 100, 300);
    Push(SDL_MOUSEBUTTONDOWN, 100, 350);  // y 50: gameplay's
    Push(SDL_MOUSEBUTTONUP, 100, 350);
    ASSERT_TRUE(window.PumpEvents(world));
    world.Step(0.02f);

    // The press decides for the whole gesture: the move and release at 100 still go to the canvas
    // though they lie below its bar, and after the refused press at 50 its release goes to
    // gameplay alone.
    EXPECT_EQ(canvas, (std::vector<std::string>{"0@350", "1@100", "2@100", "0@50"}));
    EXPECT_EQ(gameplay, (std::vector<std::string>{"0@50", "2@50"}));
}

class PauseRecorder : public Component {
public:
    // Must be set before any pause or quit arrives, because the callbacks write through it
    // unchecked.
    std::vector<std::string>* log = nullptr;
    void OnApplicationPause(bool paused) override { log->push_back(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { log->push_back("quit"); }
};

TEST_F(PumpTest, AQuitPausesTheGameBeforeItQuits) {
    std::vector<std::string> log;
    GameObject::Create("Recorder")->AddComponent<PauseRecorder>()->log = &log;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(window.PumpEvents(world));
    EXPECT_TRUE(world.quitRequested());
    EXPECT_EQ(log, (std::vector<std::string>{"pause", "quit"}));
}

TEST(PlatformServicesTest, OnlyWebAndMailAddressesOpen) {
    // The third address has an accepted scheme and must still fail, for the line break and option
    // text after it.
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://example.org/\n--help", "; rm -rf ~"})
        EXPECT_FALSE(OpenURL(bad)) << bad;
}

TEST(PlatformServicesTest, LocaleAndDataFolderHaveSaneFallbacks) {
    EXPECT_FALSE(SystemLocale().empty());
    setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
    EXPECT_EQ(DefaultPersistentDataPath(), std::filesystem::path("/tmp/xdg-test/storeyline"));
    // Without the variable the parent folder depends on the machine, so just the last part is
    // compared.
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(DefaultPersistentDataPath().filename(), "storeyline");
}

}  // namespace
