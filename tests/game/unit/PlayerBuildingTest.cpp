#include "BuildingFixture.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "game/unit/building/UnitBuildingAnimation.h"

namespace unittest {
namespace {

// The shipped player, stood by a shipped wall and window, builds them through its own reach in real
// physics, swinging its hammer at each piece; walking away stops it.
TEST_F(BuildingFixture, ThePlayerTemplateBuildsWhatComesWithinItsReachWithItsHammer) {
    Ground();
    engine::LogCapture log;
    engine::GameObject* player = engine::Instantiate("Templates/Player");
    ASSERT_TRUE(player);
    player->transform().SetPosition({0, 0.02f, 0});
    auto* wall = Wall({0, 0, 1.3f});
    auto* window = Window({2.2f, 0, 1.3f});
    ASSERT_TRUE(wall && window);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << (log.Lines().empty() ? "" : log.Lines()[0].text);

    auto* building = player->GetComponentInChildren<game::UnitBuilding>();
    auto* animator = player->GetComponentInChildren<engine::Animator>();
    ASSERT_TRUE(building && animator);
    const int layer = animator->GetLayerIndex("Building");
    int swings = 0;
    bool swinging = false;
    for (int i = 0; i < 400 && !wall->Completed(); ++i) {
        Frames(1);
        const bool now = animator->IsInState(layer, game::UnitBuildingAnimation::kBuildWall);
        if (now && !swinging) ++swings;
        swinging = now;
    }
    EXPECT_TRUE(wall->Completed());
    EXPECT_GE(swings, 3) << "a swing for the pieces built";
    EXPECT_EQ(window->StagedCount(), 0) << "the window stands out of reach";

    // Walking to the window builds it too; walking off leaves it free.
    auto* movement = player->GetComponent<game::UnitMovement>();
    movement->SetMovementDirection({1, 0, 0});
    for (int i = 0; i < 200 && window->StagedCount() == 0; ++i) Frames(1);
    EXPECT_GT(window->StagedCount(), 0);
    movement->SetMovementDirection({0, 0, -1});
    Frames(100);
    EXPECT_FALSE(window->Engaged());
    EXPECT_FALSE(building->Building);
    EXPECT_TRUE(building->SectionsInRange().empty());
}

}  // namespace
}  // namespace unittest
