/*
 * Runs the whole application start in this process, on a scratch data folder and the shipped
 * resources, and checks the order of steps, the first level, the written save and its resumption
 * by a second run. Run builds a World and an Application, steps until the game reports that it has
 * started, then hands over to the test's lambda. Two runs in one test share no game objects, only
 * the folder and the preferences. The last two tests need no full start: one puts the consent
 * command in a short chain, the other takes the analytics events through their registered save
 * type.
 */
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "game/construction/flow/LevelArea.h"
#include "game/foundation/app/Application.h"
#include "game/foundation/app/GameStartedAwaiter.h"
#include "game/foundation/commands/CommandChain.h"
#include "game/construction/flow/LevelCompletingZone.h"
#include "game/foundation/levels/LevelInstanceParent.h"
#include "game/foundation/levels/LevelProvider.h"
#include "game/foundation/levels/LevelSignals.h"
#include "game/foundation/save/LocalSaveWorker.h"
#include "game/foundation/save/SavePacker.h"
#include "game/foundation/save/SaveWorker.h"
#include "game/foundation/save/Saveable.h"
#include "game/monetization/analytics/GameAnalyticOneTimeEventsSaver.h"
#include "game/monetization/consent/TryShowGDPRCommand.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace game;

class StartSequenceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps parallel test processes apart. Tests within one process share the
        // folder name, so the folder is emptied before each.
        dir = fs::temp_directory_path() / ("storeyline-startup-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::Files::SetPersistentDataPath(dir);
        // The wipe has to come before the consent key is written below, or it would erase that
        // key.
        engine::Prefs::DeleteAll();
        // A player who consented before: the start does not wait at the consent pop-up.
        engine::Prefs::SetString("cons", "1");
        engine::Resources::SetRoot(STOREYLINE_RESOURCES_DIR);
        engine::Resources::ClearCache();
    }
    void TearDown() override {
        engine::Prefs::DeleteAll();
        fs::remove_all(dir);
    }
    fs::path SaveFile() const { return dir / "save.dat"; }
    engine::Json ReadSave() const {
        auto bytes = ReadWholeFile(SaveFile());
        // Without a file the result is a null Json, which fails the caller's is_object check
        // before a key is read.
        if (!bytes) return nullptr;
        return SavePacker().Decrypt(*bytes);
    }

    // One run of the game in this process: frames until the game scene is loaded, then `play`.
    void Run(bool fresh, const std::function<void(engine::World&, Application&, engine::LogCapture&)>& play) {
        // World and log stand outside the inner block so that the Application is destroyed while
        // both still exist.
        engine::World world;
        engine::LogCapture log;
        {
            Application app;
            app.Start(world);
            bool started = false;
            app.container().Resolve<IGameStartedAwaiter>().ExecuteAfterGameStarted([&] { started = true; });
            // A request made during the first step is written only once saves are unblocked.
            auto consent = app.container().Resolve<engine::di::SignalBus>().Subscribe<ConsentFlowCompleted>([&] {
                // On a fresh run no save may be on disk at this point; a second run is exempt
                // because it finds the file of the first.
                EXPECT_TRUE(!fresh || !fs::exists(SaveFile()));
                app.container().Resolve<ISaveScheduler>().ScheduleSave();
            });
            // At most 120 frames of 1/60 s, two seconds of game time, are allowed for the start.
            for (int i = 0; i < 120 && !started; ++i) world.Step(1.f / 60);
            // A failed ASSERT returns from Run only: play is skipped, but the calling test goes on
            // with its next statement.
            ASSERT_TRUE(started);
            world.Step(1.f / 60);
            play(world, app, log);
        }
    }

    fs::path dir;
};

TEST_F(StartSequenceTest, FirstRunStartsInOrderLoadsLevelOneAndASecondRunResumesIt) {
    Run(true, [&](engine::World& world, Application& app, engine::LogCapture& log) {
        // Each search begins at the line where the previous step was found, so a step logged too
        // early is missed and fails the test. rfind with position 0 can match only at the start of
        // a line, which makes it a starts-with check.
        size_t at = 0;
        for (int step = 1; step <= 9; ++step) {
            auto prefix = "Start step " + std::to_string(step) + "/9";
            auto found = std::find_if(log.Lines().begin() + static_cast<long>(at), log.Lines().end(),
                                      [&](auto& l) { return l.text.rfind(prefix, 0) == 0; });
            ASSERT_NE(found, log.Lines().end()) << prefix;
            at = static_cast<size_t>(found - log.Lines().begin());
        }
        // The file is looked for only after the worker has gone idle, since a save still in
        // progress might not be on disk yet.
        app.container().Resolve<SaveWorker>().WaitIdle();
        EXPECT_TRUE(fs::exists(SaveFile()));
        EXPECT_FALSE(log.Contains("processing command for signal: StartApp"));

        auto* host = app.container().Resolve<IProvider<LevelInstanceParent>>().Instance();
        ASSERT_NE(host, nullptr);
        ASSERT_NE(host->Level(), nullptr);
        EXPECT_EQ(host->Level()->gameObject().name(), "Tutorial1");

        // Entering the game counts an attempt and saves.
        app.container().Resolve<engine::di::SignalBus>().Fire<SwitchingToGame>();
        world.Step(1.f / 60);
    });
    // Read after Run has destroyed the Application; the file must by then hold the attempt counted
    // just before the last frame.
    engine::Json saved = ReadSave();
    ASSERT_TRUE(saved.is_object());
    EXPECT_EQ(saved["LevelSave"]["Level"], 1);
    EXPECT_EQ(saved["LastAttemptSave"]["Attempt"], 1);
    EXPECT_EQ(saved["LastAttemptSave"]["OverallStartedLevels"], 1);
    EXPECT_TRUE(saved["LevelsState"]["LevelsState"].contains("1"));
    EXPECT_TRUE(saved["GameAnalyticEvents"]["EventData"].is_array());
    std::vector<std::string> records;
    for (auto it = saved.begin(); it != saved.end(); ++it) records.push_back(it.key());
    // An alphabetical order by character code would put "LevelSave" before "header", so this also
    // shows that the keys come back in an order of their own, not sorted.
    EXPECT_EQ(records.front(), "header");

    Run(false, [&](engine::World&, Application& app, engine::LogCapture&) {
        auto& attempts = app.container().Resolve<IAttemptProvider>();
        // Still 1 and not 2: the second run restores the stored attempt, and this lambda fires no
        // SwitchingToGame to count another.
        EXPECT_EQ(attempts.CurrentAttempt(), 1);
        EXPECT_EQ(attempts.OverallStartedLevels(), 1);
        EXPECT_EQ(app.container().Resolve<ILevelProvider>().CurrentLevelNumber(), 1);
        auto* host = app.container().Resolve<IProvider<LevelInstanceParent>>().Instance();
        ASSERT_NE(host, nullptr);
        ASSERT_NE(host->Level(), nullptr);
        EXPECT_EQ(host->Level()->gameObject().name(), "Tutorial1");
    });
}

// The shipped first level, as built by the start: its player standing in the completion zone ends it.
TEST_F(StartSequenceTest, ThePlayerWalkingIntoLevelOnesCompletionZoneEndsTheLevel) {
    Run(true, [&](engine::World& world, Application& app, engine::LogCapture&) {
        auto* area = app.container().Resolve<IProvider<LevelInstanceParent>>().Instance()->Level();
        ASSERT_NE(area, nullptr);
        ASSERT_NE(area->Player, nullptr);
        auto* zone = area->gameObject().GetComponentInChildren<LevelCompletingZone>(true);
        ASSERT_NE(zone, nullptr);
        int completing = 0;
        auto c = app.container().Resolve<engine::di::SignalBus>().Subscribe<LevelCompleting>([&] { ++completing; });

        // Ten frames at the starting place make sure that the start itself raises no completion.
        for (int i = 0; i < 10; ++i) world.Step(1.f / 60);
        EXPECT_EQ(completing, 0);  // the player starts outside it
        // Hidden until the building is finished: standing where it will be ends nothing.
        const engine::Vector3 inside = zone->transform().position() + engine::Vector3(0, 0.05f, 0);
        area->Player->transform().SetPosition(inside);
        for (int i = 0; i < 10; ++i) world.Step(1.f / 60);
        EXPECT_EQ(completing, 0);
        auto* appearance = area->gameObject().GetComponentInChildren<LevelCompletingZoneAppearance>(true);
        ASSERT_NE(appearance, nullptr);
        // The player is taken 6 units away before the zone is shown and put back after 60 frames,
        // one second, so that the entry happens with the zone in place rather than while it is
        // still moving.
        area->Player->transform().SetPosition(inside + engine::Vector3(0, 0, -6));
        appearance->ShowLevelCompletingZone();
        for (int i = 0; i < 60; ++i) world.Step(1.f / 60);  // the zone rises into place
        area->Player->transform().SetPosition(inside);
        // Ends at the first signal, or after ten frames without one, in which case the count below
        // is 0 and the check fails.
        for (int i = 0; i < 10 && completing == 0; ++i) world.Step(1.f / 60);
        EXPECT_EQ(completing, 1);
        EXPECT_TRUE(zone->playerEntered());
    });
}

struct Trace {
    std::vector<std::string> steps;
};
struct Begin {};
struct After : LockableCommand {
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&After::trace);
    }
    void Execute() override { trace->steps.push_back("after consent"); }
    // Set by injection through Reflect. Execute uses it unchecked, so a Trace must be bound in the
    // container before the command runs.
    Trace* trace = nullptr;
};

// Confirms only when told to, as a consent pop-up would.
struct PendingConsent : IConsentManager {
    // Storing the callback instead of calling it is what leaves the chain waiting. The callback
    // stays in the vector after use, so the test can invoke the same one again.
    void HandleConsent(std::function<void()> onConfirmed) override { pending.push_back(std::move(onConfirmed)); }
    std::vector<std::function<void()>> pending;
};

TEST(ConsentStepTest, HoldsTheChainUntilConfirmedAndAnnouncesItOnce) {
    engine::World world;
    engine::di::Container container(&world);
    auto& bus = engine::di::InstallSignalBus(container);
    bus.DeclareSignal<Begin>();
    bus.DeclareSignal<ConsentFlowCompleted>();
    Trace trace;
    PendingConsent consent;
    container.BindInstance(trace);
    container.Bind<IConsentManager>().FromInstance(static_cast<IConsentManager&>(consent));
    // The To calls give the order of execution: After runs only once the consent command lets the
    // chain go on.
    BindSignalToCommand<Begin>(container).To<TryShowGDPRCommand>().To<After>();
    container.Start();
    int completed = 0;
    auto c = bus.Subscribe<ConsentFlowCompleted>([&] { ++completed; });

    bus.Fire<Begin>();
    // Begin has been fired, yet After has not run; the consent step has only handed over its
    // callback.
    EXPECT_TRUE(trace.steps.empty());
    ASSERT_EQ(consent.pending.size(), 1u);
    consent.pending[0]();
    consent.pending[0]();  // a flow that reports twice
    // The second confirmation must neither fire the signal again nor run After again, hence one
    // signal and one trace entry.
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(trace.steps, std::vector<std::string>{"after consent"});
}

TEST(GameAnalyticEventsSaveTest, KeepsItsEventsThroughTheSaveFormat) {
    GameAnalyticOneTimeEventsSaver saver;
    saver.PrepareInitial();
    EXPECT_TRUE(saver.Serialize().EventData.empty());
    saver.Save().EventData.push_back({"FirstFloorBuilt", 3, 1});
    // A copy by value, so it must keep its one event when the saver's own list is cleared on the
    // next line.
    GameAnalyticEventsSave handedOut = saver.Serialize();
    saver.Save().EventData.clear();  // later changes stay out of a save already taken

    // Looking the type up by record name also checks that the record is registered under that
    // name.
    const auto* type = SaveRecordTypes::FindByName("GameAnalyticEvents");
    ASSERT_NE(type, nullptr);
    engine::Json json = type->write(handedOut);
    // The three values pushed above appear in order: the name, level 3 and count 1.
    EXPECT_EQ(json, engine::Json::parse(R"({"EventData":[{"Name":"FirstFloorBuilt","LevelNumber":3,"Count":1}]})"));
    auto record = type->create();
    engine::LoadContext ctx;
    ASSERT_TRUE(type->read(json, *record, ctx));
    // The saver's list was emptied earlier, so the event found after this call can only come from
    // the record. The cast relies on create() having made the type registered under the name
    // above.
    saver.Deserialize(static_cast<const GameAnalyticEventsSave&>(*record), SaveNow());
    ASSERT_EQ(saver.Serialize().EventData.size(), 1u);
    EXPECT_EQ(saver.Serialize().EventData[0].LevelNumber, 3);
}

}  // namespace
