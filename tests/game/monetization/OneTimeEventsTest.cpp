/*
 * Checks that milestones, mapped subjects and observers reach analytics once for each event name
 * and level number. OneTimeGameRun wires the router to a signal bus, a level and a recording
 * platform; a test builds a level, fires signals or observer events, then compares what the
 * platform got with what the saver counted. Events sent and times met are separate figures: a
 * repeat raises the count in the record but sends nothing. Passing one run's record to the next
 * stands for a restart.
 */
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/di/SignalBus.h"
#include "game/activities/ActivitySignals.h"
#include "game/construction/flow/LevelGoal.h"
#include "game/construction/stages/Stage.h"
#include "game/construction/stages/StageSignals.h"
#include "game/foundation/commands/Provider.h"
#include "game/foundation/levels/LevelAreaBase.h"
#include "game/foundation/levels/LevelInstanceParent.h"
#include "game/foundation/levels/LevelProvider.h"
#include "game/foundation/levels/LevelSignals.h"
#include "game/foundation/values/SessionCounterService.h"
#include "game/monetization/analytics/Analytics.h"
#include "game/monetization/analytics/AnalyticsMaps.h"
#include "game/monetization/analytics/GameAnalyticOneTimeEventsRouter.h"
#include "game/monetization/analytics/GameAnalyticOneTimeEventsSaver.h"
#include "game/residents/activity/ParkingActivityPoint.h"
#include "game/residents/activity/ProductStack.h"
#include "tests/game/monetization/RecordingPlatform.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace game;

namespace {

using analyticstest::RecordingPlatform;

// At level 1 unless a test moves it, with no built level.
struct OneTimeAtLevel : analyticstest::Levels {
    // Needed because the base starts at level 3.
    OneTimeAtLevel() { number = 1; }
};

struct Sessions : ISessionCounterService {
    // A fixed number, so the "session" parameter expected in the tests is 4.
    int Count() const override { return 4; }
};

// Hands the level host an area made by the test.
struct OneTimeAreaFactory : ILevelAreaFactory {
    // Not owned. BuildLevel sets it before CreateLevel, which gets its area from this factory.
    LevelAreaBase* area = nullptr;
    LevelAreaBase* Create(const engine::TemplateRef&, engine::Transform*) override { return area; }
};

// One run of the game: the router over a record that a restart hands on to the next run.
struct OneTimeGameRun {
    // The signals are declared, the record is read and the router's fields are set before
    // Initialize, so the router starts with its record and its services in place. An empty record
    // means a first run.
    explicit OneTimeGameRun(const GameAnalyticEventsSave& record = {}) {
        DeclareLevelSignals(bus);
        DeclareStageSignals(bus);
        bus.DeclareSignal<LevelGoalReached>();
        bus.DeclareSignal<AddToProductStack>();
        saver.Deserialize(record, {});
        router.Analytics = &hub;
        router.SignalBus = &bus;
        router.OneTimeEventsSaver = &saver;
        router.LevelProvider = &level;
        router.LevelParent = &parent;
        router.SessionCounter = &sessions;
        router.Initialize();
    }
    // Runs before the members are destroyed, so the router lets go while the bus and the services
    // it points to still exist.
    ~OneTimeGameRun() { router.Dispose(); }

    // Builds an area (with maps, when the test adds them to root before) and reports it ready.
    void BuildLevel(int number) {
        level.number = number;
        // The first build uses the Area made with the run, so maps a test has added to root are
        // kept. A later build finds the LevelAreaBase already there and starts with a fresh
        // object, so the maps of the old level do not carry over.
        if (root->GetComponent<LevelAreaBase>()) root = engine::GameObject::Create("Area");
        factory.area = root->AddComponent<LevelAreaBase>();
        auto* host = engine::GameObject::Create("Host")->AddComponent<LevelInstanceParent>();
        host->LevelAreaFactory = &factory;
        host->CreateLevel({"Test", {"Levels/Test"}});
        parent.Registry(host);
        // Fired last, when the host is registered and the level number is set, as the router may
        // look both up on this signal.
        bus.Fire(LevelReadyToStart{});
    }
    void CompleteStage(const std::string& name) {
        // The stage gets its name from its game object, and that name is what the router compares
        // with the milestones.
        auto* stage = engine::GameObject::Create(name)->AddComponent<Stage>();
        bus.Fire(StageCompleted(stage));
    }

    // Declared first, so it exists before root is created and is destroyed after the other
    // members.
    engine::World world;
    engine::di::SignalBus bus;
    RecordingPlatform am{{"am"}};
    Analytics hub{std::vector<IAnalyticsPlatform*>{&am}};
    OneTimeAtLevel level;
    Sessions sessions;
    Provider<LevelInstanceParent> parent;
    OneTimeAreaFactory factory;
    GameAnalyticOneTimeEventsSaver saver;
    GameAnalyticOneTimeEventsRouter router;
    engine::GameObject* root = engine::GameObject::Create("Area");
};

// Finds the entry for a name on one level number, or returns null when that pair has not been
// recorded.
const GameAnalyticEventRecord* Entry(const GameAnalyticEventsSave& save, const std::string& name, int level) {
    for (const auto& e : save.EventData)
        if (e.Name == name && e.LevelNumber == level) return &e;
    return nullptr;
}

TEST(OneTimeEvents, AMilestoneGoesOutOncePerLevelNumberAcrossARestart) {
    GameAnalyticEventsSave kept;
    {
        OneTimeGameRun first;
        first.BuildLevel(1);
        first.CompleteStage("05_walls_build");
        first.CompleteStage("05_walls_build");
        first.CompleteStage("Porch");  // neither a milestone nor on the map: nothing, no entry
        ASSERT_EQ(first.am.Names(), std::vector<std::string>{"05_walls_build"});
        EXPECT_EQ(first.am.events[0].parameters, (AnalyticsParameters{{"session", 4}}));
        kept = first.saver.Serialize();
    }
    // Two completions were counted although one event went out: the count says how often the
    // milestone was met.
    EXPECT_EQ(Entry(kept, "05_walls_build", 1)->Count, 2);
    EXPECT_EQ(kept.EventData.size(), 1u);

    OneTimeGameRun second(kept);
    second.BuildLevel(1);
    // Already in the record from the first run, so the count goes from 2 to 3 and no event is
    // sent.
    second.CompleteStage("05_walls_build");
    second.bus.Fire<LevelGoalReached>();
    EXPECT_EQ(second.am.Names(), std::vector<std::string>{"33_location_finish"});
    EXPECT_EQ(Entry(second.saver.Save(), "05_walls_build", 1)->Count, 3);

    second.BuildLevel(2);  // the same names on another level number go out again
    second.CompleteStage("05_walls_build");
    second.bus.Fire<LevelGoalReached>();
    second.bus.Fire<LevelGoalReached>();
    EXPECT_EQ(second.am.Names(),
              (std::vector<std::string>{"33_location_finish", "05_walls_build", "33_location_finish"}));
    // Two names on two level numbers make four entries.
    EXPECT_EQ(second.saver.Save().EventData.size(), 4u);
    EXPECT_EQ(Entry(second.saver.Save(), "33_location_finish", 2)->Count, 2);
}

TEST(OneTimeEvents, TheLevelMapNamesItsSubjectsAndItsKeys) {
    OneTimeGameRun run;
    auto* porch = engine::GameObject::Create("Porch")->AddComponent<Stage>();
    auto* walls = engine::GameObject::Create("05_walls_build")->AddComponent<Stage>();
    auto* keyed = engine::GameObject::Create("porch_keyed")->AddComponent<Stage>();
    // Added before BuildLevel, which keeps this root for the first level.
    auto* map = run.root->AddComponent<LevelAnalyticsMap>();
    // Three kinds of entry: a subject with its own key, a subject whose name is also a milestone
    // and so sends two events, and a key without a subject that is matched by the stage's name.
    map->map = {{&porch->gameObject(), "porch_done"}, {&walls->gameObject(), "walls_done"}, {nullptr, "porch_keyed"}};
    run.BuildLevel(1);

    run.bus.Fire(StageCompleted(porch));  // by subject: its key, with "session"
    EXPECT_EQ(run.am.Names(), std::vector<std::string>{"porch_done"});
    EXPECT_EQ(run.am.events[0].parameters, (AnalyticsParameters{{"session", 4}}));
    run.bus.Fire(StageCompleted(walls));  // the map's key first, then its own milestone name
    run.bus.Fire(StageCompleted(keyed));  // a name among the keys is sent by name
    EXPECT_EQ(run.am.Names(),
              (std::vector<std::string>{"porch_done", "walls_done", "05_walls_build", "porch_keyed"}));

    // Once the area is gone its map counts as missing; the named milestones still work.
    run.am.events.clear();
    engine::Destroy(run.root);
    run.world.Step(0.02f);
    // This name is neither a milestone nor a key, so nothing may be sent for it, and the lookup
    // must cope with a map whose area is destroyed.
    auto* later = engine::GameObject::Create("Later")->AddComponent<Stage>();
    run.bus.Fire(StageCompleted(later));
    EXPECT_TRUE(run.am.events.empty());
}

TEST(OneTimeEvents, ObserversSendTheirKeyOnceWithoutParameters) {
    OneTimeGameRun run;
    auto* stackObject = engine::GameObject::Create("Pad");
    auto* stack = stackObject->AddComponent<ProductStack>();
    auto* observer = engine::GameObject::Create("Observer")->AddComponent<GiveStackAnalyticsObserver>();
    // The observer raises its event at the third add to its stacks.
    observer->needActionsForEvent = 3;
    observer->productStacks = {stack};
    auto* stray = engine::GameObject::Create("Stray")->AddComponent<GiveStackAnalyticsObserver>();
    auto* map = run.root->AddComponent<AnalyticsMap>();
    map->map = {{observer, "first_pizzas"}};
    run.BuildLevel(1);
    run.world.Step(0.02f);  // the map and the observers start

    stack->OnAdd.Invoke();
    stack->OnAdd.Invoke();
    EXPECT_TRUE(run.am.events.empty());
    stack->OnAdd.Invoke();  // the third: sent, bare
    stack->OnAdd.Invoke();
    observer->InvokeEvent();  // raised again: already met on this level number
    stray->InvokeEvent();     // not in the map: nothing
    ASSERT_EQ(run.am.Names(), std::vector<std::string>{"first_pizzas"});
    EXPECT_EQ(run.am.events[0].parameters, AnalyticsParameters{});
    // Traced: the third add makes the count 1, the fourth adds nothing because the observer has
    // already raised its event, and the direct InvokeEvent makes it 2 without sending again.
    EXPECT_EQ(Entry(run.saver.Save(), "first_pizzas", 1)->Count, 2);
}

TEST(OneTimeEvents, TheChargeObserverSendsAtTheThirdChargeOfItsPointsAndNeverAgainOnThatLoad) {
    OneTimeGameRun run;
    auto* first = engine::GameObject::Create("Bay1")->AddComponent<ParkingActivityPoint>();
    auto* second = engine::GameObject::Create("Bay2")->AddComponent<ParkingActivityPoint>();
    auto* unlisted = engine::GameObject::Create("Bay3")->AddComponent<ParkingActivityPoint>();
    auto* observer = engine::GameObject::Create("Observer")->AddComponent<ChargeCarAnalyticsObserver>();
    observer->needActionsForEvent = 3;
    observer->parkingActivityPoints = {first, second};
    run.root->AddComponent<AnalyticsMap>()->map = {{observer, "cars_charged"}};
    run.BuildLevel(1);
    run.world.Step(0.02f);

    first->ChargingStarted.Invoke();
    unlisted->ChargingStarted.Invoke();  // not counted
    second->ChargingStarted.Invoke();
    EXPECT_TRUE(run.am.events.empty());
    first->ChargingStarted.Invoke();  // the third of its own
    // Seven counted charges in all. An observer that began a new count after three would raise
    // again at the sixth and leave a count of 2.
    for (int i = 0; i < 4; ++i) second->ChargingStarted.Invoke();
    EXPECT_EQ(run.am.Names(), std::vector<std::string>{"cars_charged"});
    EXPECT_EQ(Entry(run.saver.Save(), "cars_charged", 1)->Count, 1) << "raised once on this load";
}

TEST(OneTimeEvents, TheMilestoneListHasItsThirtyFiveNames) {
    const auto& names = GameAnalyticOneTimeEventsRouter::defaultSpecificOneTimeEvents();
    // The number of names and the numbers inside them differ: the last of the 35 starts with 33,
    // and index 15 holds "16_1_money_collect".
    ASSERT_EQ(names.size(), 35u);
    EXPECT_EQ(names.front(), "01_bulldozer_get");
    EXPECT_EQ(names[15], "16_1_money_collect");
    EXPECT_EQ(names.back(), "33_location_finish");
    // Searching backwards from position 0 can match at the very start alone, so a result of 0
    // would mean that the name begins with "15_".
    for (const auto& n : names) EXPECT_NE(n.rfind("15_", 0), 0u) << n;
}

}  // namespace
