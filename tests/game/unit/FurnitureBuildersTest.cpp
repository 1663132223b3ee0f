#include "BuildingFixture.h"

#include "game/construction/furniture/FurnitureSection.h"

namespace unittest {
namespace {

class FurnitureBuildersTest : public BuildingFixture {};

// Two builders at one piece of furniture: the one holding it builds it, the other keeps off however
// often it looks again, so the piece is finished, and its completion reported, exactly once.
TEST_F(FurnitureBuildersTest, APieceOfFurnitureIsFinishedOnceByOneOfTwoBuilders) {
    Builder first = MakeBuilder("first");
    Builder second = MakeBuilder("second");
    auto* sofa = Section<game::FurnitureSection>("Templates/Construction/Furniture/Sofa", {0, 0, 3});
    ASSERT_NE(sofa, nullptr);
    int finished = 0, firstReports = 0, secondReports = 0, staged = 0;
    engine::Connections c;
    c += sofa->OnCompleted().Subscribe([&] { ++finished; });
    c += sofa->OnSegmentStaged().Subscribe([&](game::Segment&) { ++staged; });
    c += first.building->OnSectionCompleted.Subscribe([&](game::ISection&) { ++firstReports; });
    c += second.building->OnSectionCompleted.Subscribe([&](game::ISection&) { ++secondReports; });

    Enter(first, *sofa);
    EXPECT_TRUE(sofa->Engaged());
    Enter(second, *sofa);
    EXPECT_FALSE(second.building->Building);
    for (int frame = 0; frame < 100; ++frame) {
        // Every stop after a step is a new occasion for the second builder to look.
        second.movement->SetMovementDirection({1, 0, 0});
        second.movement->SetMovementDirection({0, 0, 0});
        Frames(1);
    }
    EXPECT_TRUE(sofa->Completed());
    EXPECT_EQ(staged, 3);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(firstReports, 1);
    EXPECT_EQ(secondReports, 0);
    EXPECT_FALSE(sofa->Engaged()) << "let go once finished";
}

}  // namespace
}  // namespace unittest
