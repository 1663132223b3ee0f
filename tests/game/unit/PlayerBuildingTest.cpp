#include "BuildingFixture.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "game/abilities/building/UnitBuildingAnimation.h"

namespace unittest {
namespace {

// The shipped player, stood by a shipped wall and window, builds them through its own reach in real
// physics: it turns to the wall, takes its hammer out and swings it at each piece, puts it away a while
// after the last, and walking away stops it.
TEST_F(BuildingFixture, ThePlayerTemplateBuildsWhatComesWithinItsReachWithItsHammer) {
    Ground();
    engine::LogCapture log;
    engine::GameObject* player = engine::Instantiate("Templates/Player");
    ASSERT_TRUE(player);
    player->transform().SetPosition({0, 0.02f, 0});
    auto* wall = Wall({0, 0, -1.3f});
    auto* window = Window({2.2f, 0, -1.3f});
    ASSERT_TRUE(wall && window);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << (log.Lines().empty() ? "" : log.Lines()[0].text);

    auto* building = player->GetComponentInChildren<game::UnitBuilding>();
    auto* animator = player->GetComponentInChildren<engine::Animator>();
    ASSERT_TRUE(building && animator);
    auto* hammer = player->transform().Find("Model/Hips/Torso/ArmR/Tool/Hammer");
    ASSERT_TRUE(hammer);
    EXPECT_FALSE(hammer->gameObject().activeSelf());
    bool hammerOut = true;
    const int layer = animator->GetLayerIndex("Building");
    int swings = 0;
    bool swinging = false;
    for (int i = 0; i < 400 && !wall->Completed(); ++i) {
        Frames(1);
        const bool now = animator->IsInState(layer, game::UnitBuildingAnimation::kBuildWall);
        if (now && !swinging) ++swings;
        swinging = now;
        if (i > 0) hammerOut = hammerOut && hammer->gameObject().activeSelf();
    }
    EXPECT_TRUE(wall->Completed());
    EXPECT_GE(swings, 3) << "a swing for the pieces built";
    EXPECT_TRUE(hammerOut) << "in hand from one step to the next";
    EXPECT_LT(player->transform().forward().z, -0.9f) << "it turned to the wall behind it";
    Frames(static_cast<int>((building->cooldown + 2.8f) / kDt));
    EXPECT_TRUE(hammer->gameObject().activeSelf()) << "kept out for a while after the last step";
    Frames(static_cast<int>(0.2f / kDt) + 2);
    EXPECT_FALSE(hammer->gameObject().activeSelf()) << "put away after the last step";
    EXPECT_EQ(window->StagedCount(), 0) << "the window stands out of reach";

    // Walking to the window builds it too; walking off leaves it free.
    auto* movement = player->GetComponent<game::UnitMovement>();
    movement->SetMovementDirection({1, 0, 0});
    for (int i = 0; i < 200 && window->StagedCount() == 0; ++i) Frames(1);
    EXPECT_GT(window->StagedCount(), 0);
    movement->SetMovementDirection({0, 0, 1});
    Frames(100);
    EXPECT_FALSE(window->Engaged());
    EXPECT_FALSE(building->Building);
    EXPECT_TRUE(building->SectionsInRange().empty());
}

}  // namespace
}  // namespace unittest
