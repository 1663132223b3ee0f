#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshLink.h"
#include "engine/nav/NavMeshLinkMover.h"
#include "engine/nav/NavMeshModifier.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "game/residents/bots/BotMovementControl.h"
#include "game/unit/movement/UnitMovement.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

// A bot body (character controller, unit movement, agent) on a walled ground.
class BotMovementControlTest : public ::testing::Test {
protected:
    BotMovementControlTest() {
        Resources::SetRoot(STOREYLINE_RESOURCES_DIR);
        auto* area = GameObject::Create("Area");
        area->AddComponent<NavMeshSurface>();
        auto* ground = GameObject::Create("ground", &area->transform());
        ground->transform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
        ground->AddComponent<NavMeshModifier>();
        auto* wall = GameObject::Create("wall", &area->transform());
        wall->transform().SetPosition({0, 1, -2});
        wall->AddComponent<BoxCollider>()->SetSize({0.5f, 2, 16});
        wall->AddComponent<NavMeshModifier>()->area = kNavMeshNotWalkableArea;

        bot = GameObject::Create("bot");
        bot->transform().SetPosition({-5, 0.02f, -5});
        auto* cc = bot->AddComponent<CharacterController>();
        cc->SetRadius(0.4f);
        cc->SetHeight(1.8f);
        cc->SetCenter({0, 0.9f, 0});
        movement = bot->AddComponent<game::UnitMovement>();
        movement->Speed = movement->InitialSpeed = 4;
        agent = bot->AddComponent<NavMeshAgent>();
        agent->SetEnabled(false);
        control = bot->AddComponent<game::BotMovementControl>();
        Frames(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(0.02f);
    }

    World world;
    GameObject* bot = nullptr;
    game::UnitMovement* movement = nullptr;
    NavMeshAgent* agent = nullptr;
    game::BotMovementControl* control = nullptr;
};

TEST_F(BotMovementControlTest, TheBodyFollowsTheAgentsDesiredVelocityRoundTheWallAndArrivesOnce) {
    control->Enable();
    EXPECT_TRUE(control->Enabled());
    EXPECT_TRUE(movement->manualMove);
    ASSERT_TRUE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->updatePosition);
    int reached = 0;
    auto c = control->OnReachedDestination.Subscribe([&] { ++reached; });
    ASSERT_TRUE(control->SetDestination({5, 0, -5}));

    float minWallGap = 100;
    for (int i = 0; i < 600; ++i) {
        Vector3 desired = agent->desiredVelocity();  // what this frame's step walks by
        Frames(1);
        Vector3 p = bot->transform().position();
        if (p.z < 6) minWallGap = std::min(minWallGap, std::abs(p.x));
        if (!reached && glm::length(desired) > 0.5f) {
            EXPECT_NEAR(glm::dot(glm::normalize(desired), movement->Direction()), 1.0f, 1e-4f) << "frame " << i;
        }
        // The agent is handed the body's position each frame; the crowd then looks one step ahead.
        EXPECT_LT(glm::distance(agent->nextPosition() * Vector3(1, 0, 1), p * Vector3(1, 0, 1)),
                  movement->Speed * 0.02f + 0.02f);
    }
    EXPECT_EQ(reached, 1);
    EXPECT_EQ(movement->Direction(), Vector3(0, 0, 0));
    Vector3 end = bot->transform().position();
    EXPECT_LT(glm::distance(Vector2(end.x, end.z), Vector2(5, -5)), 0.6f);
    EXPECT_GT(minWallGap, 0.4f) << "the body never went through the wall";
}

TEST_F(BotMovementControlTest, DisableHandsTheStepBackToTheMovementAndSwitchesTheAgentOff) {
    control->Enable();
    control->SetDestination({5, 0, -5});
    Frames(10);
    control->Disable();
    EXPECT_FALSE(control->Enabled());
    EXPECT_FALSE(movement->manualMove);
    EXPECT_FALSE(agent->enabled());
    EXPECT_FALSE(agent->isOnNavMesh());
    // The movement's own step runs: a direction set now walks the body without the agent.
    movement->SetMovementDirection({0, 0, 1});
    Vector3 before = bot->transform().position();
    Frames(10);
    EXPECT_GT(bot->transform().position().z - before.z, 0.3f);
    // Enabled again, the agent is put where the body now is.
    control->Enable();
    EXPECT_LT(glm::distance(agent->nextPosition() * Vector3(1, 0, 1), bot->transform().position() * Vector3(1, 0, 1)),
              0.05f);
}

// Over a gap that only a link crosses: the link mover carries the body, and the movement takes over again
// on the far side instead of letting it drop.
TEST_F(BotMovementControlTest, ABotIsCarriedOverALinkAndWalksOnFromTheFarSide) {
    auto* area = world.Find("Area");
    auto* far = GameObject::Create("far", &area->transform());
    far->transform().SetPosition({0, -0.5f, 14});
    far->AddComponent<BoxCollider>()->SetSize({6, 1, 4});
    far->AddComponent<NavMeshModifier>();
    auto* link = GameObject::Create("link", &area->transform())->AddComponent<NavMeshLink>();
    link->startPoint = {0, 0, 9.6f};
    link->endPoint = {0, 0, 12.4f};
    auto* mover = bot->AddComponent<NavMeshLinkMover>();
    int started = 0, finished = 0;
    auto c1 = mover->LinkingStarted.Subscribe([&] { ++started; });
    auto c2 = mover->LinkingFinished.Subscribe([&] { ++finished; });
    // The far side and the link are built into the mesh over a few frames.
    auto& nav = world.Service<engine::NavMeshWorld>();
    for (int i = 0; i < 100 && (i == 0 || nav.hasDirtyTiles()); ++i) Frames(1);
    control->Enable();
    ASSERT_TRUE(control->SetDestination({0, 0, 14.5f}));
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
    float lowest = 100;
    for (int i = 0; i < 700; ++i) {
        Frames(1);
        lowest = std::min(lowest, bot->transform().position().y);
    }
    EXPECT_EQ(started, 1);
    EXPECT_EQ(finished, 1);
    Vector3 end = bot->transform().position();
    EXPECT_LT(glm::distance(Vector2(end.x, end.z), Vector2(0, 14.5f)), 0.6f);
    EXPECT_GT(lowest, -0.2f) << "never fell into the gap";
}

}  // namespace

namespace {

// A standing bot stays standing: a destination given while the control is off is dropped, not kept
// for later, and the flags tell the last real destination's fate.
TEST_F(BotMovementControlTest, ADestinationGivenWhileDisabledIsDroppedAndTheFlagsKeepTheirValues) {
    control->Enable();
    int reached = 0;
    auto c = control->OnReachedDestination.Subscribe([&] { ++reached; });
    ASSERT_TRUE(control->SetDestination({-5, 0, -3}));
    EXPECT_TRUE(control->HasDestination);
    EXPECT_FALSE(control->ReachedDestination);
    Frames(300);
    EXPECT_EQ(reached, 1);
    EXPECT_TRUE(control->ReachedDestination);
    EXPECT_FALSE(control->HasDestination);

    control->Disable();
    EXPECT_FALSE(control->SetDestination({5, 0, -5}));
    EXPECT_TRUE(control->ReachedDestination);
    EXPECT_FALSE(control->HasDestination);
    control->Enable();
    const Vector3 before = bot->transform().position();
    Frames(100);
    EXPECT_LT(glm::distance(bot->transform().position(), before), 0.05f) << "the dropped destination is not walked to";
    EXPECT_EQ(reached, 1);
}

}  // namespace
