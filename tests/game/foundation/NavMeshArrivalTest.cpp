/*
 * Checks when NavMeshAgentExtension::HasArrived counts an agent as arrived, on a small ground slab
 * built afresh for each test. The fixture's constructor sets up the surface and its box, Agent
 * places an agent, and Frames steps the world by 0.02 s at a time. Settled states are read after
 * at least one step, while the pending path is read before one.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshModifier.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "game/foundation/tools/NavMeshAgentExtension.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;
using game::NavMeshAgentExtension;

class NavMeshArrivalTest : public ::testing::Test {
protected:
    NavMeshArrivalTest() {
        Resources::SetRoot(STOREYLINE_RESOURCES_DIR);
        auto* area = GameObject::Create("Area");
        area->AddComponent<NavMeshSurface>();
        auto* ground = GameObject::Create("ground", &area->transform());
        // The box is 0.2 high and centred at -0.1, so its top lies at y = 0, the height at which
        // the agents are placed.
        ground->transform().SetPosition({0, -0.1f, 0});
        ground->AddComponent<BoxCollider>()->SetSize({24, 0.2f, 8});
        ground->AddComponent<NavMeshModifier>();
    }
    NavMeshAgent* Agent(Vector3 at, float stopping) {
        auto* go = GameObject::Create("agent");
        go->transform().SetPosition(at);
        auto* a = go->AddComponent<NavMeshAgent>();
        a->stoppingDistance = stopping;
        a->speed = 4;
        a->acceleration = 10;
        return a;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(0.02f);
    }
    World world;
};

TEST_F(NavMeshArrivalTest, FalseOffTheMeshAndWhileThePathIsPending) {
    LogCapture log;
    auto* pending = Agent({-8, 0, 0}, 1);
    // No frame runs between this call and the checks below, which keeps the path pending.
    pending->SetDestination({8, 0, 0});
    ASSERT_TRUE(pending->pathPending());
    EXPECT_FALSE(NavMeshAgentExtension::HasArrived(*pending));
    Frames(1);
    // The slab ends at z = 4, so z = 50 is well off it.
    auto* off = Agent({0, 0, 50}, 100);
    Frames(1);
    ASSERT_FALSE(off->isOnNavMesh());
    EXPECT_FALSE(NavMeshAgentExtension::HasArrived(*off)) << "even with a stopping distance that covers anything";
}

TEST_F(NavMeshArrivalTest, TrueOnlyWithinTheStoppingDistanceOnceStandingStill) {
    auto* idle = Agent({0, 0, 2}, 0);
    auto* walker = Agent({-8, 0, 0}, 3);
    Frames(1);
    EXPECT_TRUE(NavMeshAgentExtension::HasArrived(*idle)) << "no path: nothing left to walk";

    walker->SetDestination({8, 0, 0});
    bool sawMovingWithin = false;
    int frames = 0;
    // The cap of 400 frames, 8 s of world time, ends the loop if the agent never arrives.
    for (; frames < 400 && !NavMeshAgentExtension::HasArrived(*walker); ++frames) {
        if (walker->remainingDistance() <= 3 && glm::length(walker->velocity()) > 0) sawMovingWithin = true;
        Frames(1);
    }
    EXPECT_TRUE(sawMovingWithin) << "within the distance but still moving did not count";
    EXPECT_TRUE(NavMeshAgentExtension::HasArrived(*walker));
    EXPECT_TRUE(walker->hasPath());
    EXPECT_EQ(walker->velocity(), Vector3(0, 0, 0));
    EXPECT_LE(walker->remainingDistance(), 3.0f);
}

}  // namespace
