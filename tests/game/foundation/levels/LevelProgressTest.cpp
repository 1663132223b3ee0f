/*
 * Tests the parts beneath the level flow one at a time: level numbers and attempts with their
 * saves, the level state, the host that holds the built area, the completion zone and the way it
 * appears. The fixture binds the real providers over a counting save scheduler but prepares no
 * save, so a test begins by calling PrepareInitial or Deserialize where it needs one. Signals are
 * fired by hand on the container's bus, and scene objects are built in memory and moved on by
 * stepping the world. Most zone tests listen for the signals that the zone sends and count them,
 * to show that a repeated entry has no effect.
 */
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/physics/BoxCollider.h"
#include "engine/tween/Tweens.h"
#include "game/animations/MoveAnimation.h"
#include "game/construction/building/MultiStoreyBuilding.h"
#include "game/foundation/commands/Provider.h"
#include "game/construction/flow/LevelArea.h"
#include "game/construction/flow/LevelCompletingZone.h"
#include "game/foundation/levels/LevelInstanceParent.h"
#include "game/foundation/levels/LevelProvider.h"
#include "game/foundation/levels/LevelSignals.h"
#include "game/foundation/levels/LevelStateProvider.h"
#include "game/foundation/save/Saveable.h"
#include "game/ui/gamewindows/GameWindows.h"
#include "game/unit/movement/UnitMovement.h"
#include "game/unit/player/Player.h"
#include "game/unit/triggers/PlayerCollisionTrigger.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::di::Container;
using engine::di::SignalBus;
using namespace game;

// Counts requests and writes nothing, so a test can tell how often a provider asked for a save.
struct CountingScheduler : ISaveScheduler {
    void ScheduleSave() override { ++requests; }
    int requests = 0;
};

// Design("T1") has the name "T1" and the template path "Levels/T1"; the host test below reads that
// path back as an object name.
LevelConfig Design(std::string name) { return LevelConfig{name, engine::TemplateRef{"Levels/" + name}}; }

class LevelProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Tutorial designs are served first, so level 1 is T1, level 2 is T2 and level 3 is M1.
        order.TutorialLevels = {Design("T1"), Design("T2")};
        order.MainLevels = {Design("M1"), Design("M2"), Design("M3")};
        engine::di::InstallSignalBus(container);
        DeclareLevelSignals(bus());
        container.BindInstance(order);
        container.Bind<ISaveableRegistry>().To<SaveableRegistry>().AsSingle();
        container.Bind<ISaveScheduler>().FromInstance(scheduler);
        container.Bind<ILevelBuilder>().To<PrefabLevelBuilder>().AsSingle();
        container.BindInterfacesAndSelfTo<LevelProvider, ILevelProvider>().AsSingle();
        container.BindInterfacesAndSelfTo<AttemptProvider, IAttemptProvider>().AsSingle();
        container.BindInterfacesAndSelfTo<LevelStateProvider, ILevelStateProvider>().AsSingle();
        container.Start();
    }
    SignalBus& bus() { return container.Resolve<SignalBus>(); }

    engine::World world;
    Container container{&world};
    LevelsOrder order;
    CountingScheduler scheduler;
};

TEST_F(LevelProgressTest, LevelNumberAdvancesInTheSaveBeforeTheBuiltLevel) {
    auto& levels = container.Resolve<LevelProvider>();
    // With no record read, this starts from level 1 and builds it.
    levels.PrepareInitial();
    EXPECT_EQ(levels.CurrentLevelNumber(), 1);
    ASSERT_NE(levels.CurrentLevel(), nullptr);
    EXPECT_EQ(levels.CurrentLevel()->Config.Name, "T1");

    // Moves the number in the save alone and asks for one save. The current number stays at 1
    // until PrepareLevel takes over the saved one, so a game closed in between resumes on level 2.
    levels.MoveToNext();
    EXPECT_EQ(scheduler.requests, 1);
    EXPECT_EQ(levels.CurrentLevelNumber(), 1);
    EXPECT_EQ(levels.Serialize().Level, 2);
    levels.PrepareLevel();
    EXPECT_EQ(levels.CurrentLevelNumber(), 2);

    // Level 6 lies beyond the five designs, yet the order still serves one for it, here M3.
    levels.MoveTo(6);
    levels.PrepareLevel();
    EXPECT_EQ(levels.CurrentLevel()->Config.Name, "M3");

    // Reading a record builds its level at once; a corrupt number starts from level 1.
    LevelSave saved;
    saved.Level = 4;
    levels.Deserialize(saved, SaveNow());
    // No PrepareLevel call is needed after reading. Level 4 less the two tutorial levels is the
    // second main design, M2.
    EXPECT_EQ(levels.CurrentLevelNumber(), 4);
    EXPECT_EQ(levels.CurrentLevel()->Config.Name, "M2");
    engine::LogCapture log;
    saved.Level = -3;
    levels.Deserialize(saved, SaveNow());
    EXPECT_EQ(levels.CurrentLevelNumber(), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);

    // Past what the order can serve there is no current level, rather than the previous one.
    order.MainLevels.clear();
    // The two tutorial designs are still there, but level 3 is the first to need a main one. The
    // number moves on even though no level could be built for it.
    levels.MoveTo(3);
    levels.PrepareLevel();
    EXPECT_EQ(levels.CurrentLevel(), nullptr);
    EXPECT_EQ(levels.CurrentLevelNumber(), 3);
}

TEST_F(LevelProgressTest, AttemptsCountPlaysAndResetOnCompletion) {
    auto& attempts = container.Resolve<AttemptProvider>();
    attempts.PrepareInitial();
    // Pairs the attempts at the current level with the overall count of started levels, in that
    // order.
    auto counters = [&] { return std::make_pair(attempts.CurrentAttempt(), attempts.OverallStartedLevels()); };
    EXPECT_EQ(counters(), std::make_pair(0, 0));
    bus().Fire<SwitchingToGame>();
    EXPECT_EQ(counters(), std::make_pair(1, 1));
    bus().Fire<SwitchingToGame>();  // a restart enters the game again
    EXPECT_EQ(counters(), std::make_pair(2, 2));
    bus().FireThroughInterfaces<LevelCompleted>();
    // Completion clears the attempts and keeps the overall count.
    EXPECT_EQ(counters(), std::make_pair(0, 2));
    // Two entries into play and one completion, with one request each.
    EXPECT_EQ(scheduler.requests, 3);

    bus().Fire<SwitchingToGame>();
    LastAttemptSave saved = attempts.Serialize();
    EXPECT_EQ(saved.OverallStartedLevels, 3);
    EXPECT_EQ(saved.Attempt, 1);
    // Built outside the container and given nothing but the record, so the values it shows can
    // come from nowhere else.
    AttemptProvider reloaded;
    reloaded.Deserialize(saved, SaveNow());
    EXPECT_EQ(reloaded.CurrentAttempt(), 1);
    EXPECT_EQ(reloaded.OverallStartedLevels(), 3);
}

// Saved counts the next play adds to are bounded at reading, with one line naming the field, so that
// no count overflows: the level to a sane highest one, the attempts to 0 and a billion.
TEST_F(LevelProgressTest, SavedCountsOutsideTheirRangeAreBoundedWithOneLine) {
    // The values read from the two records, the text expected in the log, and the values that
    // should remain after reading.
    struct Case {
        int level, started, attempt;
        const char* field;
        int levelAfter, startedAfter, attemptAfter;
    };
    // Each case puts one field out of range and leaves the others valid. 1'000'001 is the first
    // level above the bound, and the INT_MAX and INT_MIN rows are the extremes an int can hold.
    for (const Case& c : {Case{INT_MAX, 3, 1, "'LevelSave.Level' 2147483647", 1'000'000, 3, 1},
                          Case{1'000'001, 3, 1, "'LevelSave.Level' 1000001", 1'000'000, 3, 1},
                          Case{2, INT_MAX, 1, "'LastAttemptSave.OverallStartedLevels' 2147483647", 2, 1'000'000'000, 1},
                          Case{2, 3, INT_MIN, "'LastAttemptSave.Attempt' -2147483648", 2, 3, 0},
                          Case{2, -1, 1, "'LastAttemptSave.OverallStartedLevels' -1", 2, 0, 1}}) {
        SCOPED_TRACE(c.field);
        // Fresh providers for each case, so nothing carries over. The level provider gets its
        // builder by hand because reading a record builds the level at once.
        LevelProvider levels;
        levels.LevelBuilder = &container.Resolve<ILevelBuilder>();
        AttemptProvider attempts;
        engine::LogCapture log;
        LevelSave level;
        level.Level = c.level;
        levels.Deserialize(level, SaveNow());
        LastAttemptSave played;
        played.OverallStartedLevels = c.started;
        played.Attempt = c.attempt;
        attempts.Deserialize(played, SaveNow());
        // Both records are read under one capture, so a count of 1 also shows that the valid
        // fields raised no error.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(std::string("field ") + c.field));
        EXPECT_EQ(levels.ReachedLevelNumber(), c.levelAfter);
        EXPECT_EQ(attempts.OverallStartedLevels(), c.startedAfter);
        EXPECT_EQ(attempts.CurrentAttempt(), c.attemptAfter);
        // The bound applies to reading, not to play: from 1,000,000 the next level is 1,000,001.
        // With INT_MAX left as it was, this addition would overflow a signed int.
        levels.MoveToNext();
        EXPECT_EQ(levels.ReachedLevelNumber(), c.levelAfter + 1) << "the next level's number does not overflow";
    }
}

TEST_F(LevelProgressTest, LevelStateFollowsTheLevelSignalsAndReportsOnlyChanges) {
    auto& states = container.Resolve<LevelStateProvider>();
    std::vector<std::pair<LevelState, LevelState>> changes;
    // Collects the reported changes as pairs of old and new state, to be compared as one sequence
    // at the end.
    auto c = states.LevelStateChanged().Subscribe([&](LevelState from, LevelState to) { changes.emplace_back(from, to); });
    EXPECT_EQ(states.CurrentState(), LevelState::None);

    bus().Fire<PrepareLevel>();
    bus().Fire<LevelReadyToStart>();
    bus().Fire<LevelStarted>();
    bus().Fire<LevelStarted>();
    // The repeated signal reports no change but still moves the current state into the previous
    // one, so both are Started here. After a single signal the previous state would be Prepared.
    EXPECT_EQ(states.PreviousState(), LevelState::Started);
    bus().Fire<LevelRestarting>();  // sets nothing
    bus().FireThroughInterfaces<LevelCompleting>();
    bus().FireThroughInterfaces<LevelCompleted>();
    bus().FireThroughInterfaces<LevelFailing>();
    bus().FireThroughInterfaces<LevelFailed>();

    // Nine signals give seven changes: the second LevelStarted and LevelRestarting add none. Each
    // pair begins with the state the last one ended on.
    const std::vector<std::pair<LevelState, LevelState>> expected = {
        {LevelState::None, LevelState::Preparing},       {LevelState::Preparing, LevelState::Prepared},
        {LevelState::Prepared, LevelState::Started},     {LevelState::Started, LevelState::Completing},
        {LevelState::Completing, LevelState::Completed}, {LevelState::Completed, LevelState::Failing},
        {LevelState::Failing, LevelState::Failed},
    };
    EXPECT_EQ(changes, expected);
    EXPECT_TRUE(IsEnded(states.CurrentState()));
    EXPECT_TRUE(IsEnding(LevelState::Completing) && IsEnding(LevelState::Failing));
    EXPECT_FALSE(IsEnding(LevelState::Started) || IsEnded(LevelState::Started));
}

// Builds areas in memory: the factory's one dependency is the template path, so the host is tested on
// plain objects.
struct FakeAreaFactory : ILevelAreaFactory {
    // Names the object after the template path, so a test can see from the name which design was
    // built.
    LevelArea* Create(const engine::TemplateRef& levelArea, engine::Transform* parent) override {
        auto* root = engine::GameObject::Create(levelArea.path, parent);
        made.push_back(levelArea.path);
        return root->AddComponent<LevelArea>();
    }
    // The paths asked for, in order; its size shows whether the host called the factory at all.
    std::vector<std::string> made;
};

TEST_F(LevelProgressTest, HostKeepsOneAreaAndCompletesItsTweensBeforeDestroyingIt) {
    FakeAreaFactory factory;
    auto* hostObject = engine::GameObject::Create("Host");
    auto* host = hostObject->AddComponent<LevelInstanceParent>();
    // Set by hand, as the host was added directly and not made by the container.
    host->LevelAreaFactory = &factory;

    host->CreateLevel(Design("T1"));
    LevelArea* first = host->Level();
    ASSERT_NE(first, nullptr);
    bool completed = false;
    // A ten second tween after 0.1 s of play is far from its end, so its completion callback can
    // run below only if the host completes it when replacing the area.
    engine::Tweens::Move(first->transform(), engine::Vector3(0, 5, 0), 10.f).OnComplete([&] { completed = true; });
    world.Step(0.1f);

    // Reads as null once the area is destroyed, which the raw pointer could not show.
    engine::Ref<LevelArea> firstRef(first);
    host->CreateLevel(Design("T2"));
    EXPECT_TRUE(completed);
    // The old area may last until the end of the frame, so the step comes before the checks that
    // it is gone and that the host has one child.
    world.Step(0.1f);
    EXPECT_EQ(firstRef, nullptr);
    ASSERT_NE(host->Level(), nullptr);
    EXPECT_EQ(host->Level()->gameObject().name(), "Levels/T2");
    EXPECT_EQ(hostObject->transform().childCount(), 1);

    // An active sandbox is never replaced.
    host->Level()->gameObject().AddComponent<SandBox>()->Active = true;
    host->CreateLevel(Design("M1"));
    world.Step(0.1f);
    EXPECT_EQ(host->Level()->gameObject().name(), "Levels/T2");
    // Still the two areas from before: the host turned the call down without asking the factory
    // for M1.
    EXPECT_EQ(factory.made.size(), 2u);
}

TEST_F(LevelProgressTest, CompletionZoneEndsTheLevelOnlyOnThePlayersFirstEntry) {
    int completing = 0, ending = 0, updates = 0, finished = 0;
    // The concrete signal and its interface are counted apart, so the equal counts below show that
    // one entry reaches both kinds of listener once.
    auto a = bus().Subscribe<LevelCompleting>([&] { ++completing; });
    auto b = bus().Subscribe<ILevelEnding>([&] { ++ending; });
    auto u = bus().Subscribe<LevelCompletingZoneUpdated>([&](LevelCompletingZoneUpdated& s) {
        ++updates;
        EXPECT_EQ(s.LevelCompletingZonePart->name(), "Zone");
    });
    auto* zoneObject = engine::GameObject::Create("Zone");
    auto* filter = zoneObject->AddComponent<PlayerCollisionTrigger>();
    auto* zone = container.InstantiateComponent<LevelCompletingZone>(*zoneObject);
    auto f = zone->FinishTask.Subscribe([&] { ++finished; });
    auto counts = [&] { return std::vector<int>({completing, ending, updates, finished}); };
    // A step of zero length lets the new components start without any time passing; the zone has
    // found the filter beside it by the end of it.
    world.Step(0.f);
    EXPECT_EQ(zone->trigger.Get(), filter);

    auto* crate = engine::GameObject::Create("Crate")->AddComponent<engine::BoxCollider>();
    // Calls the trigger handler directly, without physics. A collider on an object with no Player
    // must be ignored.
    filter->OnTriggerEnter(*crate);
    EXPECT_EQ(counts(), std::vector<int>({0, 0, 0, 0}));

    auto* playerObject = engine::GameObject::Create("Player");
    auto* movement = playerObject->AddComponent<UnitMovement>();
    playerObject->AddComponent<Player>();
    auto* body = playerObject->AddComponent<engine::BoxCollider>();
    filter->OnTriggerEnter(*body);
    // The zone stops the player's movement on entry.
    EXPECT_FALSE(movement->Enabled());
    EXPECT_EQ(counts(), std::vector<int>({1, 1, 1, 1}));

    // Switched back on by hand, so that a second reaction from the zone would show by switching it
    // off again.
    movement->SetEnabled(true);
    filter->OnTriggerEnter(*body);
    // Goes past the filter straight to the zone, which shows that the zone itself remembers the
    // first entry.
    zone->PlayerEntered();
    EXPECT_TRUE(movement->Enabled());
    EXPECT_EQ(counts(), std::vector<int>({1, 1, 1, 1}));
}

// Content that placed the zone beside a bare trigger collider still lets the player finish the level.
TEST_F(LevelProgressTest, CompletionZoneWithoutAPlayerFilterGetsOneAndSaysSo) {
    engine::LogCapture log;
    int completing = 0;
    auto a = bus().Subscribe<LevelCompleting>([&] { ++completing; });
    auto* zoneObject = engine::GameObject::Create("Finish");
    // No filter is added to the object first; the zone has to notice this during the step below
    // and add its own.
    auto* zone = container.InstantiateComponent<LevelCompletingZone>(*zoneObject);
    world.Step(0.f);
    auto* filter = zoneObject->GetComponent<PlayerCollisionTrigger>();
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(zone->trigger.Get(), filter);
    EXPECT_TRUE(log.Contains("LevelCompletingZone on 'Finish' has no PlayerCollisionTrigger"));

    auto* playerObject = engine::GameObject::Create("Player");
    playerObject->AddComponent<Player>();
    // The added filter must be wired up as well as present, so an entry through it has to complete
    // the level.
    filter->OnTriggerEnter(*playerObject->AddComponent<engine::BoxCollider>());
    EXPECT_EQ(completing, 1);
}

// An area's building may sit anywhere under it, switched off until its site opens; an area without one
// (a sandbox, a test site) has none.
TEST_F(LevelProgressTest, AreaFindsItsBuildingAmongItsChildrenEvenWhenSwitchedOff) {
    auto* bare = engine::GameObject::Create("Bare")->AddComponent<LevelArea>();
    EXPECT_EQ(bare->Building.Get(), nullptr);

    // Built switched off, as a template is, so the area wakes with its children in place.
    auto* root = engine::GameObject::Create("Area");
    root->SetActive(false);
    auto* site = engine::GameObject::Create("Site");
    site->transform().SetParent(&root->transform());
    auto* buildingObject = engine::GameObject::Create("Building");
    // The building sits two levels down, Area to Site to Building, so a search of direct children
    // alone would miss it.
    buildingObject->transform().SetParent(&site->transform());
    buildingObject->SetActive(false);
    auto* building = buildingObject->AddComponent<MultiStoreyBuilding>();
    auto* area = root->AddComponent<LevelArea>();
    // Wakes the area with its hierarchy complete. The building stays switched off itself, so the
    // search has to include inactive objects.
    root->SetActive(true);
    EXPECT_EQ(area->Building.Get(), building);
}

TEST_F(LevelProgressTest, ZoneAppearanceRevealsTheZoneSlidesItInAndOpensTheDoorOnce) {
    auto* zoneObject = engine::GameObject::Create("Zone");
    zoneObject->transform().SetPosition({0, 0, 8});
    auto* zone = zoneObject->AddComponent<LevelCompletingZone>();
    auto* move = zoneObject->AddComponent<MoveAnimation>();
    // The slide starts at this offset from the resting place: the zone rests at y = 0, so it
    // begins at y = -1 and rises.
    move->movementOffset = {0, -1, 0};
    move->movementDuration = 0.5f;
    // Hidden at first, so that the check after the call proves it was revealed.
    zoneObject->SetActive(false);
    auto* door = engine::GameObject::Create("Door");
    auto* appearance = engine::GameObject::Create("Appearance")->AddComponent<LevelCompletingZoneAppearance>();
    appearance->levelCompletingZone = engine::Ref(zone);
    appearance->moveAnimation = engine::Ref(move);
    appearance->door = engine::Ref(door);
    int executed = 0;
    // Tutorial steps see the appearance only as something that starts them.
    ITaskExecutorObservable& observable = *appearance;
    auto c = observable.ExecuteTask.Subscribe([&] { ++executed; });

    appearance->ShowLevelCompletingZone();
    EXPECT_TRUE(zoneObject->activeSelf());
    EXPECT_FALSE(door->activeSelf());
    // The offset is applied at once, before any step, so the zone does not flash at its resting
    // place.
    EXPECT_FLOAT_EQ(zoneObject->transform().position().y, -1);
    // 30 steps of 0.02 s make 0.6 s, which is past the 0.5 s slide.
    for (int i = 0; i < 30; ++i) world.Step(0.02f);
    EXPECT_NEAR(zoneObject->transform().position().y, 0, 1e-4);

    // A second call neither reopens the door nor slides the zone again.
    door->SetActive(true);
    appearance->ShowLevelCompletingZone();
    EXPECT_TRUE(door->activeSelf());
    EXPECT_NEAR(zoneObject->transform().position().y, 0, 1e-4);
    // Both calls to show the zone are over, and the observers were told once.
    EXPECT_EQ(executed, 1);
}

// After the player walks in, the zone reports the opened window's object, then the completed one.
TEST_F(LevelProgressTest, CompletionZoneReportsTheWindowAndTheStartOfTheNextLevel) {
    std::vector<std::string> parts;
    auto u = bus().Subscribe<LevelCompletingZoneUpdated>(
        [&](LevelCompletingZoneUpdated& s) { parts.push_back(s.LevelCompletingZonePart->name()); });
    auto* zoneObject = engine::GameObject::Create("Zone");
    auto* zone = container.InstantiateComponent<LevelCompletingZone>(*zoneObject);
    // The names of these two objects are what the log of parts will show, so each report can be
    // told from the others.
    zone->WindowOpened = engine::Ref(engine::GameObject::Create("CompletedArrow"));
    zone->LevelCompleted = engine::Ref(engine::GameObject::Create("NextLevelMarker"));
    // Never shown; it serves as the window carried by the signal and as the source of OnStartNext.
    auto* window = engine::GameObject::Create("Window")->AddComponent<LevelCompletedWindow>();

    bus().Fire(LevelCompletedWindowOpened{window});  // before the player entered: not the zone's business
    zone->PlayerEntered();
    bus().Fire(LevelCompletedWindowOpened{window});
    bus().Fire(LevelCompletedWindowOpened{window});  // listened to once
    // The zone must have subscribed to this event when the window was reported. The second call
    // adds no part, so this report is made once as well.
    window->OnStartNext.Invoke();
    window->OnStartNext.Invoke();
    // "Zone" comes from the entry itself. The signal fired before the entry and the two repeats
    // have left no trace.
    EXPECT_EQ(parts, (std::vector<std::string>{"Zone", "CompletedArrow", "NextLevelMarker"}));
}

}  // namespace
