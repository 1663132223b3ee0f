#include "ElevatorFixture.h"

#include "engine/core/GameObject.h"
#include "game/construction/elevator/CabinMovement.h"

namespace {

using elevatortest::ElevatorFixture;

class ElevatorShaftTest : public ElevatorFixture {
protected:
    void SetUp() override {
        container.Start();
        ASSERT_TRUE(MakeElevator({5, 0, -2}));
        // The anchor of later levels; the shipped template keeps it one level up plus the overlap.
        levels().Levels->transform().SetPosition({5, 3.5f, -2});
        levels().FirstLevelHeight = 3;
        levels().LevelHeight = 2;
    }
    static bool ZonesOn(game::ElevatorLevel& l) {
        return l.TopElevationZone->gameObject().activeSelf() && l.BottomElevationZone->gameObject().activeSelf();
    }
};

TEST_F(ElevatorShaftTest, LevelsStackOneStepAboveTheAnchorEachAndGrowIntoPlace) {
    elevator->Initialize();
    elevator->AddLevel();
    elevator->AddLevel();
    ASSERT_EQ(levels().List.size(), 3u);
    EXPECT_EQ(levels().LevelsCount, 3);

    struct Expect {
        float y;
        float height;
    };
    // The first at the shaft's origin; later ones from the anchor, half a unit below each step line.
    const Expect expected[] = {{0, 3}, {3.5f + 0 * 2 - 0.5f, 2}, {3.5f + 1 * 2 - 0.5f, 2}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(level(i).Index, static_cast<int>(i));
        EXPECT_NEAR(level(i).transform().position().y, expected[i].y, 1e-5f);
        EXPECT_NEAR(level(i).transform().position().x, 5, 1e-5f);
        EXPECT_EQ(level(i).BottomElevationZone->Level.Get(), &level(i));
        EXPECT_EQ(level(i).TopElevationZone->Levels.Get(), &levels());
        // Zones wait for the scale-up to finish.
        EXPECT_FALSE(ZonesOn(level(i)));
    }
    Seconds(settings.ElevatorLevelScaleAnimationDuration);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(ZonesOn(level(i)));
        EXPECT_NEAR(level(i).transform().localScale().y, expected[i].height, 1e-4f);
    }
    // The top of a level is where the next one's floor begins, less the overlap.
    EXPECT_NEAR(level(0).Top->transform().position().y, 3, 1e-4f);
    EXPECT_NEAR(level(1).Top->transform().position().y, 5, 1e-4f);
}

TEST_F(ElevatorShaftTest, OnlyTheFirstLevelShowsTheWaitingPlatformAtItsBottom) {
    elevator->Initialize();
    elevator->AddLevel();
    EXPECT_TRUE(level(0).BottomElevationZone->FakePlatform()->activeSelf());
    EXPECT_FALSE(level(0).TopElevationZone->FakePlatform()->activeSelf());
    EXPECT_FALSE(level(1).BottomElevationZone->FakePlatform()->activeSelf());
}

TEST_F(ElevatorShaftTest, WithoutAFirstLevelOnInitializationTheFirstLevelStartsAtTheAnchor) {
    elevator->addLevelOnInitialization = false;
    elevator->Initialize();
    EXPECT_TRUE(levels().List.empty());
    elevator->AddLevel();
    ASSERT_EQ(levels().List.size(), 1u);
    EXPECT_NEAR(level(0).transform().position().y, 3.5f - 0.5f, 1e-5f);
    Seconds(settings.ElevatorLevelScaleAnimationDuration);
    EXPECT_NEAR(level(0).transform().localScale().y, 2, 1e-4f);
}

TEST_F(ElevatorShaftTest, DeactivatingSwitchesTheZonesOffAndShrinksTheElevatorAway) {
    elevator->Initialize();
    Seconds(settings.ElevatorLevelScaleAnimationDuration);
    elevator->Deactivate();
    EXPECT_FALSE(ZonesOn(level(0)));
    EXPECT_TRUE(elevator->gameObject().activeSelf());
    Seconds(settings.ElevatorScaleDuration);
    EXPECT_FALSE(elevator->gameObject().activeSelf());
}

// A cabin goes straight up or down in half a second whatever the distance, to a level's floor or its
// top, and says once when it is there; a new move takes over from one under way.
TEST_F(ElevatorShaftTest, ACabinSlidesToALevelInHalfASecondAndSaysWhenItIsThere) {
    auto* cabin = engine::GameObject::Create("Cabin")->AddComponent<game::CabinMovement>();
    cabin->transform().SetPosition({3, 1, 7});
    int arrived = 0;
    cabin->Move({-9, 4, 20}, game::LevelPosition::Top, 2, [&] { ++arrived; });
    Seconds(0.25f);
    EXPECT_GT(cabin->transform().position().y, 2.5f);
    EXPECT_LT(cabin->transform().position().y, 4.5f);
    EXPECT_EQ(arrived, 0);
    Seconds(0.3f);
    EXPECT_EQ(arrived, 1);
    const engine::Vector3 top = cabin->transform().position();
    EXPECT_FLOAT_EQ(top.y, 6);
    EXPECT_FLOAT_EQ(top.x, 3) << "it keeps its place across the shaft";
    EXPECT_FLOAT_EQ(top.z, 7);

    cabin->Move({0, 5, 0}, game::LevelPosition::Bottom, 2, [&] { arrived += 10; });
    Seconds(0.1f);
    cabin->Move({0, 0, 0}, game::LevelPosition::Bottom, 2, [&] { arrived += 100; });
    Seconds(0.6f);
    EXPECT_EQ(arrived, 101) << "the replaced move never reports";
    EXPECT_FLOAT_EQ(cabin->transform().position().y, 0);
}

// The shipped shaft's cap rides to the top of each level as the shaft grows.
TEST_F(ElevatorShaftTest, TheShippedCapRidesToTheTopOfTheNewestLevel) {
    ASSERT_TRUE(elevator->Cabin.Get());
    elevator->Initialize();
    Seconds(game::CabinMovement::Duration);
    EXPECT_NEAR(elevator->Cabin->transform().position().y, 3, 1e-4f);
    elevator->AddLevel();
    Seconds(game::CabinMovement::Duration);
    EXPECT_NEAR(elevator->Cabin->transform().position().y, 3.5f - 0.5f + 2, 1e-4f);
    EXPECT_NEAR(elevator->Cabin->transform().position().y, level(1).Top->transform().position().y, 1e-4f);
    EXPECT_FLOAT_EQ(elevator->Cabin->transform().position().x, 5);
}

TEST(ElevatorSettingsTest, RideTimeIsTheFirstRowHoldingTheFloorsElseTheFirstRow) {
    game::ElevatorSettings s;
    s.ElevationDurations = {{{1, 1}, 1.0f}, {{2, 3}, 1.5f}, {{3, 5}, 9.0f}};
    struct Case {
        int floors;
        float seconds;
    };
    for (auto c : {Case{1, 1.0f}, Case{2, 1.5f}, Case{3, 1.5f}, Case{5, 9.0f}, Case{7, 1.0f}, Case{0, 1.0f}})
        EXPECT_FLOAT_EQ(s.ElevationDurationFor(c.floors), c.seconds) << c.floors;
}

TEST(ElevatorSettingsTest, TheShippedTableReadsAndCoversTheShaftsRides) {
    engine::Resources::SetRoot(STOREYLINE_RESOURCES_DIR);
    auto shipped = engine::Resources::Load<game::ElevatorSettings>("Settings/Game/ElevatorSettings");
    ASSERT_TRUE(shipped);
    ASSERT_FALSE(shipped->ElevationDurations.empty());
    // Riding further never takes less time.
    for (int floors = 1; floors < 8; ++floors)
        EXPECT_LE(shipped->ElevationDurationFor(floors), shipped->ElevationDurationFor(floors + 1)) << floors;
}

}  // namespace
