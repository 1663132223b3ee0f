/*
 * Checks how experience points become levels and where the points come from. The fixture fires
 * gains on a bus, the leveling system applies them to the record its saver holds, and the
 * resulting notices are written down as text in the order they arrive. Further tests take the
 * record through JSON into a second system and match player actions to their point settings.
 */
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "game/construction/digging/DigGround.h"
#include "game/rewards/leveling/ExperienceGainingSystem.h"
#include "game/rewards/leveling/PlayerLevelingSystem.h"
#include "game/foundation/save/SaveRecords.h"
#include "game/unit/player/PlayerSignals.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using namespace game;

namespace {

// Sets up a new game. The goals are filled in and handed to the saver before PrepareInitial, and
// the listeners subscribe after Initialize, so events holds just what later gains cause.
struct PlayerLevelProgress : ::testing::Test {
    PlayerLevelProgress() {
        bus.DeclareSignal<PlayerGainedExperience>();
        bus.DeclareSignal<PlayerLevelUp>();
        // Rows pair a level with its goal. Level 4 has no row, so its goal is the previous one
        // plus the step: 150 + 50 = 200.
        settings.LevelGoals = {{1, 100}, {2, 120}, {3, 150}};
        settings.LevelIncrementStep = 50;
        saver.Settings = &settings;
        saver.PrepareInitial();
        system.Initialize();
        c1 = system.ExperienceProgressUpdated().Subscribe([this](int before, int after) {
            events.push_back("progress " + std::to_string(before) + ">" + std::to_string(after));
        });
        c2 = system.LevelUpdated().Subscribe([this](int goal, int carried) {
            events.push_back("level " + std::to_string(goal) + "," + std::to_string(carried));
        });
        c3 = bus.Subscribe<PlayerLevelUp>([this](const PlayerLevelUp& up) {
            events.push_back("up " + std::to_string(up.OldLevel) + ">" + std::to_string(up.NewLevel));
        });
    }
    void Gain(int points) { bus.Fire(PlayerGainedExperience{points}); }
    // Writes straight into the saver's record, past the system, so a case can start from any state
    // without raising a notice.
    void Set(int level, int progress, int goal) {
        saver.Save().Level = level;
        saver.Save().ExperienceProgress = progress;
        saver.Save().ExperienceGoal = goal;
    }

    engine::di::SignalBus bus;
    PlayerLevelingSettings settings;
    PlayerLevelingSaver saver;
    // Built from the bus, settings and saver, so it has to be declared after them.
    PlayerLevelingSystem system{bus, settings, saver};
    std::vector<std::string> events;
    engine::Connection c1, c2, c3;
};

TEST_F(PlayerLevelProgress, AFreshGameStartsAtLevelOneWithItsGoal) {
    EXPECT_EQ(system.Level(), 1);
    EXPECT_EQ(system.ExperienceProgress(), 0);
    EXPECT_EQ(system.ExperienceGoal(), 100);
}

// A sum that reaches the goal gives one level and carries the rest: 90 + 25 = 115 against 100
// leaves 15 at level 2. A gain of 250 leaves 150, which is past the new goal of 120, yet the next
// level waits for the next gain: 150 + 10 - 120 = 40. Below the goal only the progress notice
// comes; on a level-up LevelUpdated comes before the PlayerLevelUp signal and there is no progress
// notice. Progress may go below zero, and a leftover too big for an int is held at INT_MAX.
TEST_F(PlayerLevelProgress, GainsAcrossGoals) {
    struct Case {
        const char* what;
        int level, progress, goal, gain;
        int newLevel, newProgress, newGoal;
        std::vector<std::string> events;
    } cases[] = {
        {"below the goal", 1, 20, 100, 30, 1, 50, 100, {"progress 20>50"}},
        {"past the goal", 1, 90, 100, 25, 2, 15, 120, {"level 100,15", "up 1>2"}},
        {"exactly the goal", 1, 90, 100, 10, 2, 0, 120, {"level 100,0", "up 1>2"}},
        {"more than the next goal too: one level, the rest carried",
         1,
         0,
         100,
         250,
         2,
         150,
         120,
         {"level 100,150", "up 1>2"}},
        {"progress already past the goal: the next gain levels up",
         2,
         150,
         120,
         10,
         3,
         40,
         150,
         {"level 120,40", "up 2>3"}},
        {"a level without a row adds the increment", 3, 140, 150, 10, 4, 0, 200, {"level 150,0", "up 3>4"}},
        {"nothing gained", 1, 20, 100, 0, 1, 20, 100, {"progress 20>20"}},
        {"a negative gain never levels up", 1, 20, 100, -30, 1, -10, 100, {"progress 20>-10"}},
        {"a leftover past the 32-bit top stays at the top",
         1,
         INT_MAX,
         0,
         INT_MAX,
         2,
         INT_MAX,
         120,
         {"level 0," + std::to_string(INT_MAX), "up 1>2"}},
    };
    for (auto& c : cases) {
        Set(c.level, c.progress, c.goal);
        // Drops the notices of the previous case, since the fixture and its list are shared by the
        // whole loop.
        events.clear();
        Gain(c.gain);
        EXPECT_EQ(system.Level(), c.newLevel) << c.what;
        EXPECT_EQ(system.ExperienceProgress(), c.newProgress) << c.what;
        EXPECT_EQ(system.ExperienceGoal(), c.newGoal) << c.what;
        EXPECT_EQ(events, c.events) << c.what;
    }
}

TEST_F(PlayerLevelProgress, TheSavedLevelIsRestored) {
    Set(4, 35, 200);
    auto json = WriteRecord(saver.Serialize());
    // Pins the key names and their order as well as the values, so renaming a field shows up here.
    EXPECT_EQ(json.dump(), R"({"Level":4,"ExperienceProgress":35,"ExperienceGoal":200})");
    auto* type = SaveRecordTypes::FindByName("PlayerLeveling");
    // The type is dereferenced next, so a missing registration has to end the test here.
    ASSERT_NE(type, nullptr);
    auto record = type->create();
    engine::LoadContext ctx;
    ASSERT_TRUE(type->read(json, *record, ctx));

    // A new saver without Settings, so the values checked below can come only from the record and
    // not from a new game's defaults.
    PlayerLevelingSaver restarted;
    restarted.DeserializeRecord(*record, {});
    PlayerLevelingSystem after(bus, settings, restarted);
    EXPECT_EQ(after.Level(), 4);
    EXPECT_EQ(after.ExperienceProgress(), 35);
    EXPECT_EQ(after.ExperienceGoal(), 200);
}

// The settings all differ, so an action paid from the wrong one changes the list. Signals are
// fired in the order of the settings, starting from the second: none of the seven earns the first
// setting, 1, and the list therefore begins with 2.
TEST(ExperienceGaining, EachActionIsWorthItsOwnSetting) {
    engine::di::SignalBus bus;
    bus.DeclareSignal<PlayerGainedExperience>();
    bus.DeclareSignal<PlayerCompletedSection>();
    bus.DeclareSignal<PlayerVacuumedBall>();
    bus.DeclareSignal<PlayerChargedCar>();
    bus.DeclareSignal<PlayerDroppedGarbageBag>();
    bus.DeclareSignal<DigGround>();
    bus.DeclareSignal<PlayerCollectedSwimmingCircle>();
    bus.DeclareSignal<PlayerPutProduct>();
    ExperienceGainingSettings settings{1, 2, 3, 4, 5, 6, 7, 8};
    ExperienceGainingSystem system(bus, settings);
    system.Initialize();
    std::vector<int> gained;
    auto c = bus.Subscribe<PlayerGainedExperience>(
        [&](const PlayerGainedExperience& g) { gained.push_back(g.ExperiencePoints); });
    bus.Fire(PlayerCompletedSection{});
    bus.Fire(PlayerVacuumedBall{});
    bus.Fire(PlayerChargedCar{});
    bus.Fire(PlayerDroppedGarbageBag{});
    bus.Fire(DigGround{});
    bus.Fire(PlayerCollectedSwimmingCircle{});
    bus.Fire(PlayerPutProduct{});
    EXPECT_EQ(gained, (std::vector<int>{2, 3, 4, 5, 6, 7, 8})) << "a staged segment alone is worth nothing";
}

}  // namespace
