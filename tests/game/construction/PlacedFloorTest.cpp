/*
 * Puts the shipped floor prefab under a pad, switches the pad on and builds the floor's four
 * stages in their order, section by section. Completed stages are gathered from the event bus,
 * while the test itself watches which stage is current. At the end the floor must be complete and
 * its number sign up.
 */
#include "StageFixture.h"

#include "engine/canvas/Graphic.h"
#include "game/construction/floors/BuildingLevel.h"
#include "game/construction/floors/PlacedFloor.h"

#include <string>
#include <vector>

namespace constructiontest {

// The shipped floor on a pad, as level 1 places it: built stage by stage to its closing actions.
TEST_F(StageFixture, TheShippedFloorIsBuiltStageByStageAndClosesWhenNobodyIsOnIt) {
    auto* pad = engine::GameObject::Create("FloorBase");
    // The pad stays off while its component and the floor are added, so everything is in place
    // when it is switched on.
    pad->SetActive(false);
    container.InstantiateComponent<game::PlacedFloor>(*pad);
    auto* floorObject = container.InstantiatePrefab("Templates/Construction/Floor", &pad->transform());
    ASSERT_NE(floorObject, nullptr);
    auto* floor = floorObject->GetComponent<game::BuildingLevel>();
    ASSERT_NE(floor, nullptr);
    pad->SetActive(true);
    std::vector<std::string> completed;
    auto c = bus.Subscribe<game::StageCompleted>([&](game::StageCompleted& s) {
        // The mark records what CurrentStage is while the event is being handled: the first three
        // stages have already been left by then, but the last has no successor and stays current.
        completed.push_back(s.Stage->gameObject().name() + (floor->CurrentStage == s.Stage ? " (still current)" : ""));
    });
    Frames(1);

    ASSERT_EQ(floor->Stages.size(), 4u);
    std::vector<std::string> names;
    for (auto& stage : floor->Stages) {
        ASSERT_TRUE(stage);
        names.push_back(stage->gameObject().name());
        EXPECT_EQ(floor->CurrentStage == stage, true) << stage->gameObject().name() << " opens in its turn";
        EXPECT_FALSE(stage->Sections.empty());
        for (auto* section : stage->Sections) Build(*section);
        // This frame lets the floor move on, since the next turn of the loop expects the following
        // stage to be current.
        Frames(1);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Walls", "Windows", "Floor", "Columns"}));
    EXPECT_EQ(completed, (std::vector<std::string>{"Walls", "Windows", "Floor", "Columns (still current)"}));
    EXPECT_TRUE(floor->Completed);

    // Nobody stands on it, so the floor's number goes up at once.
    auto* sign = floorObject->transform().Find("NumberSign");
    ASSERT_NE(sign, nullptr);
    EXPECT_TRUE(sign->gameObject().activeSelf());
    EXPECT_EQ(sign->gameObject().GetComponentInChildren<engine::Text>()->text(), "1");
}

}  // namespace constructiontest
