/*
 * Drives whole chains of level flow, from the loaded scene through play to completion, failure or
 * restart, and checks what a player would notice at each stop. A test fires a signal or acts on a
 * window or zone, steps the world for the frames or delay the chain needs, then reads the windows,
 * wallets, counters and area name kept by the fixture. Two derived fixtures change the start: one
 * leaves the level order empty, the other holds back the saved state of the level.
 */
#include "LevelFlowFixture.h"

#include "engine/core/Log.h"
#include "game/foundation/levelstate/LevelSaveable.h"
#include "game/foundation/levelstate/LevelStateSaver.h"
#include "game/foundation/values/ApplicationEventsTracker.h"

namespace flowtest {
namespace {

using Names = std::vector<std::string>;

class LevelFlowChainsTest : public LevelFlowFixture {};

TEST_F(LevelFlowChainsTest, FromHomeIntoPlayThroughCompletionToTheNextLevel) {
    bus->Fire<GameSceneLoaded>();
    EXPECT_EQ(AreaName(), "AreaOne");
    EXPECT_EQ(levels().CurrentLevelNumber(), 1);
    EXPECT_EQ(windows.OpenNames(), (Names{"HomeWindow", "JoystickWindow"}));
    EXPECT_EQ(inputBlocks.enables, 1);
    EXPECT_EQ(poolLog, Names{"pools refilled"});
    EXPECT_EQ(attempts().CurrentAttempt(), 0);

    Press();  // the first press closes the home screen
    EXPECT_EQ(windows.OpenNames(), Names{"JoystickWindow"});
    EXPECT_EQ(attempts().CurrentAttempt(), 1);
    EXPECT_EQ(attempts().OverallStartedLevels(), 1);
    // The press closes the home window and counts the attempt at once; the in-level windows open
    // during the following frame.
    Frames(1);
    EXPECT_EQ(windows.OpenNames(), (Names{"JoystickWindow", "GameWindow", "PlayerLevelingWindow"}));

    money.Set(1234);
    keys.Set(7);
    int savedWhenAsked = 0, currentWhenAsked = 0;
    // The hook runs inside the factory, before the window exists, so it catches the level numbers
    // at the moment the window is asked for. By then the save is already at 2 while the built
    // level is still 1.
    windows.onCreate = [&](const std::string& name) {
        if (name != "LevelCompletedWindow") return;
        savedWhenAsked = levels().Serialize().Level;
        currentWhenAsked = levels().CurrentLevelNumber();
    };
    Zone()->PlayerEntered();
    Zone()->PlayerEntered();  // walking in again changes nothing
    EXPECT_EQ(windows.OpenNames(), Names{"JoystickWindow"}) << "the in-level windows close at once";
    // 1.5 - 0.1 = 1.4 s becomes 71 frames, or 1.42 s, just short of the delay. The next 0.2 s adds
    // 11 frames and brings the total to 1.64 s, past it.
    Seconds(delays.Complete - 0.1f);
    EXPECT_EQ(windows.Open<LevelCompletedWindow>(), nullptr) << "the window waits for the completion delay";
    Seconds(0.2f);
    auto* completed = windows.Open<LevelCompletedWindow>();
    ASSERT_NE(completed, nullptr);
    EXPECT_EQ(savedWhenAsked, 2);
    EXPECT_EQ(currentWhenAsked, 1);
    EXPECT_EQ(std::count(windows.created.begin(), windows.created.end(), "LevelCompletedWindow"), 1);
    EXPECT_EQ(money.Balance(), 1234) << "nothing is reset before the player goes on";
    EXPECT_EQ(moneyCases.resets, 1) << "reaching level 2 makes its first money case free again";

    poolLog.clear();
    completed->StartNext();
    // The second call must not skip a level: the area stays AreaTwo, the number 2, and the pools
    // are cleared and refilled once.
    completed->StartNext();
    EXPECT_EQ(AreaName(), "AreaTwo");
    EXPECT_EQ(levels().CurrentLevelNumber(), 2);
    EXPECT_EQ(money.Balance(), 500);
    EXPECT_EQ(keys.Balance(), 0);
    EXPECT_EQ(poolLog, (Names{"pools cleared", "pools refilled"}));
    EXPECT_EQ(attempts().CurrentAttempt(), 0);
    // Moving on clears the attempts at this level but leaves the overall count of started levels,
    // which rises again when play begins.
    EXPECT_EQ(attempts().OverallStartedLevels(), 1);
    EXPECT_NE(windows.Open<HomeWindow>(), nullptr);
    EXPECT_EQ(splash.log, Names{"splash on"});
    Seconds(delays.LevelChanging);
    EXPECT_EQ(splash.log, (Names{"splash on", "splash off"}));
    // The list of created windows has not been cleared since the start, so a count of 1 covers
    // both levels.
    EXPECT_EQ(std::count(windows.created.begin(), windows.created.end(), "JoystickWindow"), 1)
        << "the joystick window stays open across the level change";

    Play();
    EXPECT_EQ(attempts().CurrentAttempt(), 1);
    EXPECT_EQ(attempts().OverallStartedLevels(), 2);
    EXPECT_NE(windows.Open<GameWindow>(), nullptr);
}

TEST_F(LevelFlowChainsTest, RestartResetsTheLevelAndPlaysItAgainWithoutTheHomeScreen) {
    bus->Fire<GameSceneLoaded>();
    Play();
    auto* firstArea = host->Level();
    money.Set(900);
    keys.Set(3);
    // Emptied here so that the check for an empty list below speaks of the restart alone.
    windows.created.clear();

    bus->Fire<LevelRestarting>();  // the restart button fires it plainly
    EXPECT_EQ(money.Balance(), 500);
    EXPECT_EQ(keys.Balance(), 0);
    EXPECT_EQ(AreaName(), "AreaOne");
    EXPECT_NE(host->Level(), firstArea) << "the area is built anew";
    EXPECT_EQ(moneyCases.resets, 0) << "only restarting level 2 frees the next money case";
    EXPECT_EQ(levels().CurrentLevelNumber(), 1);
    // One enable came from the first preparation, the second from the restart.
    EXPECT_EQ(inputBlocks.enables, 2);
    Frames(1);
    EXPECT_EQ(attempts().CurrentAttempt(), 2);
    EXPECT_EQ(windows.OpenNames(), (Names{"JoystickWindow", "GameWindow", "PlayerLevelingWindow"}))
        << "a plain restart keeps the game windows; none is opened twice";
    EXPECT_TRUE(windows.created.empty());
    EXPECT_EQ(windows.Open<HomeWindow>(), nullptr);
}

TEST_F(LevelFlowChainsTest, TheDebugNextLevelEndsThePlayedLevelAndStartsTheNextOne) {
    bus->Fire<GameSceneLoaded>();
    Play();
    windows.created.clear();
    bus->Fire<MoveToNextLevel>();
    EXPECT_EQ(AreaName(), "AreaTwo");
    EXPECT_EQ(moneyCases.resets, 1) << "restarting on level 2 frees the next money case";
    EXPECT_EQ(levels().CurrentLevelNumber(), 2);
    // The restart closed the in-level windows, so they have to be created again, and these frames
    // give the chain time to do it.
    Frames(2);
    EXPECT_EQ(windows.created, (Names{"GameWindow", "PlayerLevelingWindow"}))
        << "fired through interfaces, the restart also closed the in-level windows";
}

TEST_F(LevelFlowChainsTest, AFailedLevelWaitsOpensItsWindowAndRestartGoesHomeOnTheSameLevel) {
    bus->Fire<GameSceneLoaded>();
    Play();
    money.Set(42);
    // Fired through its interfaces, so listeners to the general ending signal hear it too; the
    // game window is expected to be closing before any frame has passed.
    bus->FireThroughInterfaces<LevelFailing>();
    EXPECT_EQ(windows.Open<GameWindow>(), nullptr);
    // 1.0 + 0.1 s becomes 56 frames, or 1.12 s, which is past the failure delay.
    Seconds(delays.Fail + 0.1f);
    auto* failed = windows.Open<LevelFailedWindow>();
    ASSERT_NE(failed, nullptr);
    failed->Restart();
    failed->Restart();
    EXPECT_EQ(levels().CurrentLevelNumber(), 1);
    EXPECT_EQ(levels().Serialize().Level, 1);
    EXPECT_EQ(money.Balance(), 500);
    EXPECT_NE(windows.Open<HomeWindow>(), nullptr);
    // One home window from the start of the game and one from the first Restart; a third would
    // mean that the repeated call was obeyed.
    EXPECT_EQ(std::count(windows.created.begin(), windows.created.end(), "HomeWindow"), 2);
}

class NoLevelsTest : public LevelFlowFixture {
protected:
    // The constructor runs before SetUp, which copies the areas into the level order. Clearing
    // them any later would leave the order filled.
    NoLevelsTest() { areas.clear(); }
};

TEST_F(NoLevelsTest, ALevelTheOrderCannotServeStopsThePreparationWithAnError) {
    engine::LogCapture log;
    bus->Fire<GameSceneLoaded>();
    EXPECT_TRUE(log.Contains("PrepareCurrentLevelCommand"));
    EXPECT_EQ(windows.Open<HomeWindow>(), nullptr);
    EXPECT_EQ(AreaName(), "none");
}

// The per-level state is read late: the level is built at once but is ready only once it has loaded.
class LateLevelStateTest : public LevelFlowFixture {
protected:
    // Called before the installer runs and the container starts, so the saver takes part in the
    // start like the other services.
    void BindExtras() override {
        bus->DeclareSignal<LevelSaveableUpdated>();
        tracker = engine::GameObject::Create("AppEvents")->AddComponent<ApplicationEventsTracker>();
        container.Bind<IApplicationEventsTracker>().FromInstance(*tracker);
        container.BindInterfacesAndSelfTo<LevelStateSaver>().AsSingle();
    }
    // Leaves out the level state saver alone; the test calls its PrepareInitial later, standing
    // for a late load.
    bool PrepareOnStart(ISaveable& s) override { return dynamic_cast<LevelStateSaver*>(&s) == nullptr; }
    ApplicationEventsTracker* tracker = nullptr;
};

TEST_F(LateLevelStateTest, TheHomeScreenWaitsForTheLevelsStateAndOpensOnceItArrives) {
    int ready = 0;
    auto c = bus->Subscribe<LevelReadyToStart>([&] { ++ready; });
    bus->Fire<GameSceneLoaded>();
    EXPECT_EQ(AreaName(), "AreaOne") << "the area is built before its state is there";
    EXPECT_EQ(ready, 0);
    EXPECT_EQ(windows.Open<HomeWindow>(), nullptr) << "the preparation holds the chain";

    container.Resolve<LevelStateSaver>().PrepareInitial();
    EXPECT_EQ(ready, 1);
    EXPECT_NE(windows.Open<HomeWindow>(), nullptr);
    container.Resolve<LevelStateSaver>().PrepareInitial();
    EXPECT_EQ(ready, 1) << "the wait for the state ends with its first arrival";
}

}  // namespace
}  // namespace flowtest
