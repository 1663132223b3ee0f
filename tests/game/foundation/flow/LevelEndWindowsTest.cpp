/*
 * Opens the two level-end window templates from the game's resources and clicks their button
 * twice, to prove that the second click has no effect. The fixture writes the level signals it
 * hears into one log in order of arrival, so a test can compare the complete sequence at once.
 * Requests to block and release input go into a counter beside it. Open brings a window up and
 * lets it run for a while, ClickTwice presses it, and the test then reads the log and the counter.
 */
#include "engine/canvas/Selectable.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "game/foundation/levels/LevelProvider.h"
#include "game/foundation/levels/LevelSignals.h"
#include "game/input/InputSignals.h"
#include "game/ui/gamewindows/GameWindows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace game;

// The shipped level-end windows: their button ends the level once, through the level-end interface.
class LevelEndWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::SetRoot(STOREYLINE_RESOURCES_DIR);
        engine::Resources::ClearCache();
        bus = &engine::di::InstallSignalBus(container);
        DeclareLevelSignals(*bus);
        bus->DeclareSignal<LevelCompletedWindowOpened>();
        bus->DeclareSignal<DisableInput>();
        bus->DeclareSignal<EnableInput>();
        // A net count: a block adds one and a release takes one away. 1 means input is held by one
        // window, 0 that the calls balance, and a double release would show as -1.
        c += bus->Subscribe<DisableInput>([this] { ++inputBlocks; });
        c += bus->Subscribe<EnableInput>([this] { --inputBlocks; });
        container.Bind<ILevelProvider>().FromInstance(static_cast<ILevelProvider&>(levels));
        c += bus->Subscribe<LevelCompleted>([this] { log.push_back("completed"); });
        c += bus->Subscribe<LevelFailed>([this] { log.push_back("failed"); });
        // Subscribed by interface, so an entry here shows that the concrete signal was also fired
        // through its interfaces.
        c += bus->Subscribe<ILevelEnded>([this] { log.push_back("ended"); });
        c += bus->Subscribe<LevelCompletedWindowOpened>([this](LevelCompletedWindowOpened& s) {
            log.push_back(s.Window ? "window opened" : "no window");
        });
    }
    template <class W>
    W* Open(const std::string& path) {
        auto* go = container.InstantiatePrefab(path);
        EXPECT_NE(go, nullptr) << path;
        auto* window = go ? go->GetComponent<W>() : nullptr;
        EXPECT_NE(window, nullptr) << path;
        if (window) window->Show();
        // 40 steps of 0.02 s give the window 0.8 s to start and open before the test touches it.
        for (int i = 0; i < 40; ++i) world.Step(0.02f);
        return window;
    }
    // The assertion returns from this helper alone; the calling test runs on and fails at its own
    // checks.
    void ClickTwice(engine::GameObject& root) {
        auto* button = root.GetComponentInChildren<engine::Button>();
        ASSERT_NE(button, nullptr);
        button->Click();
        button->Click();
    }

    // The level the completed window names.
    struct AtLevelTwo : ILevelProvider {
        int CurrentLevelNumber() const override { return 2; }
        std::shared_ptr<const Level> CurrentLevel() const override { return nullptr; }
        void MoveToNext() override {}
        void MoveTo(int) override {}
        void PrepareLevel() override {}
    } levels;
    int inputBlocks = 0;
    engine::World world;
    engine::di::Container container{&world};
    engine::di::SignalBus* bus = nullptr;
    std::vector<std::string> log;
    // Declared last and so destroyed first, while the log, the counter and the container that the
    // handlers use still exist.
    engine::Connections c;
};

TEST_F(LevelEndWindowsTest, TheCompletedWindowReportsItselfAndGoesOnOnce) {
    auto* window = Open<LevelCompletedWindow>("UI/LevelCompletedWindow");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(inputBlocks, 1) << "the builder waits while it is open";
    int startNext = 0;
    c += window->OnStartNext.Subscribe([&] { ++startNext; });
    ClickTwice(window->gameObject());
    EXPECT_EQ(log, (std::vector<std::string>{"window opened", "completed", "ended"}));
    EXPECT_EQ(startNext, 1);
    EXPECT_TRUE(window->IsClosing());
    // No step runs after the clicks, so input must be released as soon as closing begins, not when
    // the window is gone.
    EXPECT_EQ(inputBlocks, 0);
}

TEST_F(LevelEndWindowsTest, TheFailedWindowRestartsOnce) {
    auto* window = Open<LevelFailedWindow>("UI/LevelFailedWindow");
    ASSERT_NE(window, nullptr);
    ClickTwice(window->gameObject());
    EXPECT_EQ(log, (std::vector<std::string>{"failed", "ended"}));
}

}  // namespace
