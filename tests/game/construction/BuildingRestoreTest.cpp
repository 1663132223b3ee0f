#include "BuildingFixture.h"

#include <climits>
#include <string>
#include <vector>

namespace buildingtest {

using game::BuildingLevel;

// What a player sees of a building: its floors with their finished stages, its bases with their prices,
// and the elevator's length.
struct Seen {
    std::vector<std::string> floors;
    std::vector<int> completedStages;
    std::vector<bool> completed;
    std::vector<int> prices;
    int elevatorLevels = 0;
    bool operator==(const Seen&) const = default;
};

class BuildingRestoreTest : public BuildingFixture {
protected:
    Seen Look() {
        Seen s;
        for (auto& f : building->Levels) {
            s.floors.push_back(f->gameObject().name());
            int done = 0;
            for (auto& stage : f->Stages) done += stage->Completed ? 1 : 0;
            s.completedStages.push_back(done);
            s.completed.push_back(f->Completed);
        }
        for (auto& b : building->LevelBases) s.prices.push_back(b->BuyingZone->Price());
        s.elevatorLevels = ElevatorLevels();
        return s;
    }
    void ExpectNoCompletionReplayed() {
        EXPECT_EQ(floorEvents, 0);
        EXPECT_EQ(floorSignals, 0);
        EXPECT_EQ(stageSignals, 0);
        EXPECT_EQ(instantiatedSignals, 0);
        EXPECT_EQ(restoredSignals, 1);
    }
};

TEST_F(BuildingRestoreTest, TwoFinishedFloorsAndAHalfPaidThirdBaseComeBackAsTheyWere) {
    const BuildingSetup setup{.addElevatorLevelsFrom = 1};
    MakeBuilding(setup);
    building->Initialize();
    BuyAndBuild();
    BuyAndBuild(1);
    // A third of the third base paid, then the player walked off: the zone's timer is paused.
    PendingZone().ResumeFrom(280, 2.0f, 120);
    wallet.balance = 50;
    const Seen before = Look();
    const game::BuildingState saved = SavedState();
    ASSERT_EQ(saved.LevelsStates.size(), 2u);
    EXPECT_EQ(saved.LevelsStates[1].DesignIndex, 1);
    ASSERT_TRUE(saved.LastBuyingZone);

    Reload(saved, setup);
    EXPECT_EQ(Look(), before);
    EXPECT_EQ(Look().floors, (std::vector<std::string>{"Floor", "FloorTrimmed"}));
    for (auto& f : building->Levels) EXPECT_TRUE(NumberShown(*f)) << "closing actions ran";
    EXPECT_FALSE(building->LevelBases[0]->BuyingZone->gameObject().activeSelf());
    EXPECT_FALSE(building->LevelBases[0]->Border->activeSelf());
    game::BuyingZone& zone = PendingZone();
    EXPECT_EQ(zone.PriceRemaining(), 280);
    EXPECT_EQ(zone.TicksCount(), 120);
    EXPECT_NEAR(zone.DurationRemaining(), 2.0f, 1e-4f);
    EXPECT_EQ(wallet.balance, 50) << "no money given for a base that is not the only one";
    ExpectNoCompletionReplayed();
}

TEST_F(BuildingRestoreTest, ABaseBoughtWithoutAChosenDesignIsRefundedOnceAndOfferedAgain) {
    MakeBuilding();
    building->Initialize();
    wallet.balance = 400;
    PendingZone().CompleteBuy();
    wallet.balance -= 100;
    const game::BuildingState saved = SavedState();
    EXPECT_TRUE(saved.DesignNotSelected);
    EXPECT_TRUE(saved.LevelsStates.empty());

    Reload(saved);
    EXPECT_EQ(wallet.balance, 400);
    ASSERT_EQ(building->LevelBases.size(), 1u);
    EXPECT_FALSE(PendingZone().Bought());
    EXPECT_EQ(PendingZone().PriceRemaining(), 100);
    EXPECT_EQ(OpenDesignWindow(), nullptr);
    ExpectNoCompletionReplayed();

    // The refund asked for a save, and that record refunds nothing again.
    const game::BuildingState after = SavedState();
    EXPECT_FALSE(after.DesignNotSelected);
    Reload(after);
    EXPECT_EQ(wallet.balance, 400);
}

TEST_F(BuildingRestoreTest, TheOnlyBaseHalfPaidTopsTheWalletUpToWhatIsLeftToPay) {
    struct Case {
        int balance;
        int expected;
    };
    for (const Case c : {Case{10, 60}, Case{90, 90}}) {
        SCOPED_TRACE(c.balance);
        MakeBuilding();
        building->Initialize();
        PendingZone().ResumeFrom(60, 1.8f, 40);
        const game::BuildingState saved = SavedState();
        wallet.balance = c.balance;
        Reload(saved);
        EXPECT_EQ(PendingZone().PriceRemaining(), 60);
        EXPECT_EQ(wallet.balance, c.expected);
        engine::DestroyImmediate(&building->gameObject());
    }
}

TEST_F(BuildingRestoreTest, AFloorHalfBuiltComesBackWithItsFinishedStagesAndTheNextOneOpen) {
    MakeBuilding();
    building->Initialize();
    BuyAndBuild();
    Buy();
    BuildStages(2);
    const Seen before = Look();
    const game::BuildingState saved = SavedState();
    ASSERT_EQ(saved.LevelsStates.size(), 2u);
    EXPECT_EQ(saved.LevelsStates[1].CompletedStagesCount, 2);
    EXPECT_FALSE(saved.LastBuyingZone);

    Reload(saved);
    EXPECT_EQ(Look(), before);
    BuildingLevel& floor = *building->LastLevel;
    ASSERT_EQ(floor.Stages.size(), 4u);
    EXPECT_TRUE(floor.Stages[1]->Completed);
    EXPECT_TRUE(floor.Stages[2]->Activated);
    EXPECT_FALSE(floor.Stages[2]->Completed);
    EXPECT_FALSE(floor.Stages[3]->Activated);
    EXPECT_EQ(floor.CurrentStage.Get(), floor.Stages[2].Get());
    EXPECT_EQ(building->LevelBases.size(), 2u) << "the next base waits for this floor";
    ExpectNoCompletionReplayed();

    // Built on, the restored floor completes as any other.
    BuildStages();
    EXPECT_TRUE(floor.Completed);
    EXPECT_EQ(floorEvents, 1);
    EXPECT_EQ(building->LevelBases.size(), 3u);
}

TEST_F(BuildingRestoreTest, ARecordWithNothingInItStartsTheBuildingAfresh) {
    MakeBuilding();
    EXPECT_FALSE(building->saver->HaveSavedState());
    building->saver->Deserialize(game::BuildingState{});
    EXPECT_FALSE(building->saver->HaveSavedState());
    building->Initialize();
    ASSERT_EQ(building->LevelBases.size(), 1u);
    EXPECT_EQ(PendingPrice(), 100);
    EXPECT_EQ(restoredSignals, 0);
    // Shown as a new base is, growing into place.
    Frames(1);
    EXPECT_LT(PendingBase().transform().localScale().x, 1.0f);
}

TEST_F(BuildingRestoreTest, ARecordIsKeptUntilTheBuildingHasStartedAndADesignKeepsItsPlace) {
    MakeBuilding();
    game::BuildingState state;
    state.LevelsStates = {{7, 4}};
    building->saver->Deserialize(state);
    // A save before the player has come by writes the record back, not an empty building.
    EXPECT_EQ(SavedState().LevelsStates.size(), 1u);

    building->Initialize();
    ASSERT_EQ(building->Levels.size(), 1u);
    EXPECT_EQ(building->LastLevel->gameObject().name(), "FloorTrimmed") << "the index is clamped into the list";
    EXPECT_EQ(SavedState().LevelsStates[0].DesignIndex, 1) << "saved again as the design it is";
}

TEST_F(BuildingRestoreTest, ABrokenRecordStillLeavesABuildingThatCanBeBuilt) {
    const BuildingSetup setup{.haveLevelsLimit = true, .levelsLimit = 2};
    MakeBuilding(setup);
    game::BuildingState state;
    state.LevelsStates = {{0, 4}, {0, -3}, {0, 4}};
    engine::LogCapture log;
    Reload(state, setup);
    EXPECT_TRUE(log.Contains("more than its 2"));
    ASSERT_EQ(building->Levels.size(), 2u) << "no floor above the roof";
    BuildingLevel& roof = *building->LastLevel;
    EXPECT_EQ(roof.gameObject().name(), "RoofFloor");
    EXPECT_EQ(roof.CurrentStage.Get(), roof.Stages[0].Get()) << "a count below zero starts the floor afresh";
    BuildStages();
    EXPECT_TRUE(building->Completed());
}

}  // namespace buildingtest

namespace buildingtest {

// A floor's saved numbers outside what the building has are bounded at reading with one line naming
// the field: a count past the floor's stages (up to the integer's end) is the whole floor, one below
// nothing starts it afresh, and a design index outside the list takes the nearest design; no finished
// floor is lost and the building can still be built on.
TEST_F(BuildingRestoreTest, AFloorsSavedNumbersOutsideTheBuildingAreBoundedWithOneLine) {
    struct Case {
        int designIndex;
        int completedStages;
        const char* field;
        const char* floor;
        bool completed;
    };
    for (const Case& c : {Case{0, INT_MAX, "LevelsStates[0].CompletedStagesCount' 2147483647", "Floor", true},
                          Case{1, 99, "LevelsStates[0].CompletedStagesCount' 99", "FloorTrimmed", true},
                          Case{0, INT_MIN, "LevelsStates[0].CompletedStagesCount' -2147483648", "Floor", false},
                          Case{99, 4, "DesignIndex' 99", "FloorTrimmed", true},
                          Case{-7, 4, "DesignIndex' -7", "Floor", true}}) {
        SCOPED_TRACE(c.field);
        MakeBuilding();
        game::BuildingState state;
        state.LevelsStates = {{c.designIndex, c.completedStages}};
        engine::LogCapture log;
        Reload(state);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(std::string("field '") + c.field)) << "names the field and the value";
        const Seen seen = Look();
        ASSERT_EQ(seen.floors.size(), 1u);
        EXPECT_EQ(seen.floors[0], c.floor);
        EXPECT_EQ(seen.completed[0], c.completed);
        EXPECT_EQ(seen.completedStages[0], c.completed ? 4 : 0);
        // Finished, the next base is offered; afresh, the floor's first stage is open to build.
        if (c.completed)
            EXPECT_EQ(building->LevelBases.size(), 2u);
        else
            EXPECT_EQ(building->LastLevel->CurrentStage.Get(), building->LastLevel->Stages[0].Get());
        ExpectNoCompletionReplayed();
        engine::DestroyImmediate(&building->gameObject());
    }
}

}  // namespace buildingtest
