/*
 * Starts the whole application on a headless world and follows it from the StartApp signal to the
 * loaded game scene, with the splash hidden and the loader scene still present. A second test
 * takes GameStartedAwaiter alone and checks when its queued actions run. Both depend on order:
 * preferences are set before the application starts, and actions are queued before the scene
 * signal arrives.
 */
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "game/foundation/app/AppSignals.h"
#include "game/foundation/app/Application.h"
#include "game/foundation/app/GameStartedAwaiter.h"
#include "game/foundation/app/Splash.h"

#include "FreshGameDataTest.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

namespace {

class AppStartSequenceTest : public FreshGameDataTest {
protected:
    AppStartSequenceTest() : FreshGameDataTest("start") {}
};

TEST_F(AppStartSequenceTest, StartFiresStartAppAndTheSequenceLoadsTheGameScene) {
    engine::World world;
    // In place before Start, because StartApp is logged during it.
    engine::LogCapture log;
    game::Application app;
    // A player who consented before: the start does not wait at the consent pop-up.
    engine::Prefs::SetString("cons", "1");
    app.Start(world);
    EXPECT_FALSE(app.InstalledModuleNames().empty());
    // Start only sets the sequence going; the scene arrives during later world steps.
    EXPECT_EQ(world.GetScene("Game"), nullptr);

    bool ranAfterStart = false;
    auto& awaiter = app.container().Resolve<game::IGameStartedAwaiter>();
    awaiter.ExecuteAfterGameStarted([&] { ranAfterStart = true; });
    // At most 60 steps of 1/60 s, one second of game time, so a stuck sequence fails the checks
    // below instead of looping forever.
    for (int i = 0; i < 60 && !ranAfterStart; ++i) world.Step(1.f / 60);

    EXPECT_TRUE(log.Contains("StartApp"));
    EXPECT_EQ(world.targetFrameRate, 60);
    EXPECT_TRUE(world.runInBackground);
    EXPECT_TRUE(ranAfterStart);
    ASSERT_NE(world.GetScene("Game"), nullptr);
    EXPECT_EQ(world.activeScene().name(), "Game");
    ASSERT_NE(world.GetScene("Loader"), nullptr);
    // The splash was found in the loader scene and hidden at the end.
    auto* view = world.FindObjectOfType<game::SplashView>(true);
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->gameObject().activeSelf());
    // Later flows belong to their own modules; the start sequence itself ran clean.
    EXPECT_FALSE(log.Contains("processing command for signal: StartApp"));
}

TEST(GameStartedAwaiterTest, QueuedActionsRunOnceInOrderWhenTheGameSceneLoadsAndLaterOnesAtOnce) {
    engine::di::Container c;
    auto& bus = engine::di::InstallSignalBus(c);
    bus.DeclareSignal<game::GameSceneLoaded>();
    c.BindInterfacesAndSelfTo<game::GameStartedAwaiter, game::IGameStartedAwaiter>().AsSingle();
    // The awaiter has to be started before the signal is fired, or it would miss the scene load.
    c.Start();
    auto& awaiter = c.Resolve<game::IGameStartedAwaiter>();
    std::vector<int> ran;
    awaiter.ExecuteAfterGameStarted([&] { ran.push_back(1); });
    awaiter.ExecuteAfterGameStarted([&] { ran.push_back(2); });
    EXPECT_TRUE(ran.empty());
    bus.Fire<game::GameSceneLoaded>();
    // The second firing shows that the queue was emptied by the first: the actions do not run
    // again.
    bus.Fire<game::GameSceneLoaded>();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    // The game has started by now, so the action runs inside this call and is not queued.
    awaiter.ExecuteAfterGameStarted([&] { ran.push_back(3); });
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

}  // namespace
