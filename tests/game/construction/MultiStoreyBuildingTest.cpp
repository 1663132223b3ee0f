/*
 * Raises a building floor by floor and checks prices, base kinds, elevator length, closing,
 * announcements and the choice of design. A test sets up the building, initializes it, then buys
 * the pending base and builds the floor's stages, either in one go or split to act in between.
 * Completing a floor raises its events at once, but the next base and the elevator's growth wait
 * until the floor is empty. Paying for a base opens the design window, and the design taken there
 * decides which floor is placed.
 */
#include "BuildingFixture.h"

#include <string>
#include <vector>

namespace buildingtest {

using game::BuildingLevel;

class MultiStoreyBuildingTest : public BuildingFixture {};

// The price is read before each purchase, because buying and building moves the pending base on to
// the next floor. From the first price on, each is 150 above the last: 100, 250, 400, 550.
TEST_F(MultiStoreyBuildingTest, EachBaseCostsItsTableRowOrTheLastFloorsPricePlusTheStep) {
    MakeBuilding();
    building->Initialize();
    std::vector<int> prices;
    for (int floor = 0; floor < 4; ++floor) {
        prices.push_back(PendingPrice());
        BuyAndBuild();
    }
    EXPECT_EQ(prices, (std::vector<int>{100, 250, 400, 550}));
    // Each floor stands one height above the one below, on its own base.
    ASSERT_EQ(building->Levels.size(), 4u);
    // One base more than there are floors: the fifth is the one now for sale.
    ASSERT_EQ(building->LevelBases.size(), 5u);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        BuildingLevel& floor = *building->Levels[i];
        // Number starts at 1 while the list starts at 0. The base at index 2 stands at 2.6 * 2 =
        // 5.2.
        EXPECT_EQ(floor.Number, static_cast<int>(i) + 1);
        EXPECT_EQ(floor.Base.Get(), building->LevelBases[i].Get());
        EXPECT_EQ(building->LevelBases[i]->BuildingLevel.Get(), &floor);
        EXPECT_NEAR(building->LevelBases[i]->transform().position().y, 2.6f * static_cast<float>(i), 1e-4f);
    }
    EXPECT_FALSE(building->Completed()) << "without a limit the building never completes";
}

// With a limit of 3 the third base is already the roof's. Three floors leave three bases here,
// where an unlimited building would have a fourth waiting.
TEST_F(MultiStoreyBuildingTest, ALimitEndsTheBuildingWithTheRoofAndNothingAfterIt) {
    MakeBuilding({.haveLevelsLimit = true, .levelsLimit = 3, .addElevatorLevelsFrom = 0});
    building->Initialize();
    std::vector<std::string> kinds;
    for (int floor = 0; floor < 3; ++floor) {
        // The name is taken before buying, while this base is still the pending one.
        kinds.push_back(PendingBase().gameObject().name());
        BuyAndBuild();
    }
    EXPECT_EQ(kinds, (std::vector<std::string>{"InitialFloorBase", "FloorBase", "RoofBase"}));
    EXPECT_EQ(building->Levels.back()->gameObject().name(), "RoofFloor");
    EXPECT_TRUE(building->Completed());
    EXPECT_EQ(building->LevelBases.size(), 3u) << "no base after the roof";
    // The first level comes with the elevator; the ground and the middle floor add one each, the roof none.
    EXPECT_EQ(ElevatorLevels(), 3);
    EXPECT_TRUE(NumberShown(*building->Levels.back())) << "the roof's closing actions ran";
}

// The threshold counts floors from zero: the ground floor is 0 and falls below 1, although its
// Number is 1. The next two floors add one level each, taking the elevator from 1 to 3.
TEST_F(MultiStoreyBuildingTest, OnlyFloorsFromTheThresholdOnLengthenTheElevator) {
    MakeBuilding({.addElevatorLevelsFrom = 1});
    building->Initialize();
    EXPECT_EQ(ElevatorLevels(), 1) << "the elevator's own first level";
    BuyAndBuild();
    EXPECT_EQ(ElevatorLevels(), 1) << "the ground floor is below the threshold";
    BuyAndBuild();
    EXPECT_EQ(ElevatorLevels(), 2);
    BuyAndBuild();
    EXPECT_EQ(ElevatorLevels(), 3);
}

TEST_F(MultiStoreyBuildingTest, AFloorFinishedWithSomeoneOnItClosesOnlyOnceEveryoneHasLeft) {
    MakeBuilding({.addElevatorLevelsFrom = 0});
    building->Initialize();
    Buy();
    BuildingLevel& floor = *building->LastLevel;
    auto& trigger = *floor.UnitsTracker->unitCollisionTrigger;
    game::Unit& player = MakeUnit("player");
    game::Unit& bot = MakeUnit("bot");
    // The trigger's methods are called directly, so no physics contact is needed. Both units must
    // be inside before the stages are built, or the floor would close on completion.
    trigger.OnTriggerEnter(ColliderOf(player));
    trigger.OnTriggerEnter(ColliderOf(bot));
    BuildStages();

    ASSERT_TRUE(floor.Completed);
    EXPECT_EQ(floorEvents, 1);
    EXPECT_EQ(floorSignals, 1);
    // Direct listeners hear of the floor before the bus does.
    EXPECT_EQ(order, (std::vector<std::string>{"event", "signal"}));
    EXPECT_FALSE(NumberShown(floor));
    EXPECT_EQ(building->LevelBases.size(), 1u);
    EXPECT_EQ(ElevatorLevels(), 1);

    trigger.OnTriggerExit(ColliderOf(player));
    EXPECT_EQ(building->LevelBases.size(), 1u) << "the bot is still on it";
    // The bot vanishes without an exit call. The tracker has to drop it by itself, which the
    // following frame gives it time to do, or the floor would stay open for good.
    engine::Destroy(&bot.gameObject());
    Frames(1);
    EXPECT_TRUE(NumberShown(floor));
    EXPECT_EQ(building->LevelBases.size(), 2u);
    EXPECT_EQ(ElevatorLevels(), 2);

    // Later leavings that find the floor empty again close nothing twice.
    trigger.OnTriggerEnter(ColliderOf(player));
    trigger.OnTriggerExit(ColliderOf(player));
    EXPECT_EQ(building->LevelBases.size(), 2u);
    EXPECT_EQ(ElevatorLevels(), 2);
    EXPECT_EQ(floorEvents, 1);
}

TEST_F(MultiStoreyBuildingTest, EveryStageIsAnnouncedAndEveryStepOfTheBuildAsksForASave) {
    MakeBuilding();
    building->Initialize();
    int stageEvents = 0;
    auto c = building->BuildingStageCompleted.Subscribe([&](game::Stage&) { ++stageEvents; });
    const int before = saveRequests;
    Buy();
    EXPECT_EQ(instantiatedSignals, 1);
    // Read after the purchase, since the floor and its stages exist only from then on.
    const int stages = static_cast<int>(building->LastLevel->Stages.size());
    BuildStages();
    EXPECT_EQ(stageEvents, stages);
    EXPECT_EQ(stageSignals, stages);
    // The purchase, the placed floor and each stage.
    EXPECT_GE(saveRequests - before, 2 + stages);
}

TEST_F(MultiStoreyBuildingTest, ThePaidBaseOffersItsDesignsNumberedByPlaceAndBuildsTheOneTaken) {
    MakeBuilding();
    building->Initialize();
    int choices = 0;
    auto c = bus.Subscribe<game::FloorDesignSelected>([&] { ++choices; });
    PendingZone().CompleteBuy();
    auto* window = OpenDesignWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->DesignViews().size(), 2u);
    EXPECT_FALSE(window->DesignViews()[0]->PremiumMark);
    EXPECT_TRUE(window->DesignViews()[1]->PremiumMark->activeSelf());
    // Held by reference while the base is still pending; the same list is compared with the first
    // base's selected design further down.
    const auto& designs = PendingBase().DesignSelection->Designs();
    EXPECT_EQ(designs[0]->Index, 0);
    EXPECT_EQ(designs[1]->Index, 1);

    // The first call closes the window and places the floor; the second, on the same view, must
    // add neither a signal nor a floor.
    window->DesignViews()[0]->Select();
    window->DesignViews()[0]->Select();
    EXPECT_EQ(choices, 1) << "one choice per window";
    EXPECT_TRUE(window->IsClosing());
    ASSERT_EQ(building->Levels.size(), 1u);
    EXPECT_EQ(building->LastLevel->gameObject().name(), "Floor");
    EXPECT_EQ(building->LevelBases[0]->DesignSelection->SelectedDesign, designs[0]);
    EXPECT_TRUE(advertiser.placements.empty()) << "a free design needs no advert";
}

TEST_F(MultiStoreyBuildingTest, APremiumDesignWaitsForItsAdvertAndAFailedOneLeavesTheChoiceOpen) {
    MakeBuilding();
    building->Initialize();
    PendingZone().CompleteBuy();
    auto* window = OpenDesignWindow();
    ASSERT_NE(window, nullptr);
    auto& premium = *window->DesignViews()[1];

    // With no advert to be had, Select must neither ask for one nor use up the window.
    advertiser.available = false;
    premium.Select();
    EXPECT_TRUE(advertiser.placements.empty());
    EXPECT_FALSE(window->IsClosing());

    advertiser.available = true;
    premium.Select();
    ASSERT_EQ(advertiser.placements, (std::vector<std::string>{"PremiumFloorDesign"}));
    // The free design is refused while the advert is pending; otherwise two designs could be taken
    // for one base.
    window->DesignViews()[0]->Select();
    Frames(2);
    EXPECT_TRUE(building->Levels.empty()) << "nothing is chosen while the advert plays";
    advertiser.shown.Set(game::AdWatchResult::Closed);
    Frames(2);
    EXPECT_TRUE(building->Levels.empty());
    EXPECT_FALSE(window->IsClosing());

    // After the closed advert the same view can be tried again, and this time the watched result
    // places the trimmed floor and closes the window.
    premium.Select();
    advertiser.shown.Set(game::AdWatchResult::Watched);
    Frames(2);
    ASSERT_EQ(building->Levels.size(), 1u);
    EXPECT_EQ(building->LastLevel->gameObject().name(), "FloorTrimmed");
    EXPECT_TRUE(window->IsClosing());
}

}  // namespace buildingtest
