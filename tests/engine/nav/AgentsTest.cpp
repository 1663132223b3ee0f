#include "NavTestWorld.h"

#include "engine/core/Reflection.h"

namespace nav_test {
namespace {

TEST_F(NavTest, AnAgentEnabledBeforeTheMeshIsPlacedOnceItIsBuilt) {
    Ground({0, 0, 0}, {10, 0, 10});
    auto* agent = Agent({2, 0.5f, 2});
    EXPECT_FALSE(agent->isOnNavMesh());
    agent->SetDestination({-3, 0, -3});
    EXPECT_TRUE(agent->pathPending()) << "waits for the mesh";
    EXPECT_FALSE(agent->hasPath());
    Frames(1);
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->pathPending());
    EXPECT_TRUE(agent->hasPath());
    EXPECT_NEAR(agent->transform().position().y, 0.0f, 0.15f) << "snapped onto the ground";
}

// Two agents walking head-on along the same line pass each other instead of through each other.
TEST_F(NavTest, AvoidanceKeepsTwoAgentsApart) {
    Ground({0, 0, 0}, {20, 0, 8});
    auto* a = Agent({-6, 0, 0}, "a");
    auto* b = Agent({6, 0, 0}, "b");
    Frames(1);
    a->SetDestination({6, 0, 0});
    b->SetDestination({-6, 0, 0});
    float closest = 100;
    for (int i = 0; i < 250; ++i) {
        Frames(1);
        closest = std::min(closest, Flat(a->transform().position(), b->transform().position()));
    }
    EXPECT_GT(closest, 0.75f * (a->radius + b->radius));
    EXPECT_LT(Flat(a->transform().position(), {6, 0, 0}), 0.3f);
    EXPECT_LT(Flat(b->transform().position(), {-6, 0, 0}), 0.3f);
}

class PriorityTest : public NavTest, public ::testing::WithParamInterface<bool> {};

// Head-on again, one important and one not: the less important one gives way, whichever side it comes from.
TEST_P(PriorityTest, TheLessImportantAgentGivesWay) {
    Ground({0, 0, 0}, {20, 0, 8});
    const bool vipFromWest = GetParam();
    const Vector3 west{-6, 0, 0.05f}, east{6, 0, -0.05f};
    auto* vip = Agent(vipFromWest ? west : east, "vip");
    auto* other = Agent(vipFromWest ? east : west, "other");
    vip->SetAvoidancePriority(0);
    other->SetAvoidancePriority(99);
    Frames(1);
    vip->SetDestination(vipFromWest ? east : west);
    other->SetDestination(vipFromWest ? west : east);
    float vipAside = 0, otherAside = 0;
    for (int i = 0; i < 250; ++i) {
        Frames(1);
        vipAside = std::max(vipAside, std::abs(vip->transform().position().z));
        otherAside = std::max(otherAside, std::abs(other->transform().position().z));
    }
    EXPECT_LT(vipAside, otherAside);
}

INSTANTIATE_TEST_SUITE_P(Sides, PriorityTest, ::testing::Bool());

TEST_F(NavTest, StopsWithinTheStoppingDistanceWithExactlyZeroVelocity) {
    Ground({0, 0, 0}, {20, 0, 6});
    auto* agent = Agent({-6, 0, 0});
    agent->stoppingDistance = 2;
    Frames(1);
    agent->SetDestination({6, 0, 0});
    Frames(10);
    EXPECT_GT(glm::length(agent->velocity()), 1.0f);
    EXPECT_GT(glm::length(agent->desiredVelocity()), 1.0f);
    Frames(300);
    float x = agent->transform().position().x;
    EXPECT_GT(x, 3.0f);
    EXPECT_LT(x, 4.0f + 16.0f / 40.0f + 0.1f) << "brakes from the stopping distance at its acceleration";
    EXPECT_LE(agent->remainingDistance(), 2.0f);
    EXPECT_TRUE(agent->hasPath());
    EXPECT_EQ(agent->velocity(), Vector3(0, 0, 0));
}

// One agent stands at its end in the middle of a walker's way: the walker still goes round it, and the one
// standing is neither walked through nor carried off.
TEST_F(NavTest, AnAgentStandingAtItsEndIsStillGoneRound) {
    Ground({0, 0, 0}, {20, 0, 8});
    auto* stander = Agent({-1, 0, 0}, "stander");
    auto* walker = Agent({-6, 0, 0.05f}, "walker");
    Frames(1);
    stander->SetDestination({0, 0, 0});
    Frames(50);
    ASSERT_EQ(stander->velocity(), Vector3(0, 0, 0));
    const Vector3 stands = stander->transform().position();
    walker->SetDestination({6, 0, 0});
    float closest = 100;
    for (int i = 0; i < 250; ++i) {
        Frames(1);
        closest = std::min(closest, Flat(walker->transform().position(), stander->transform().position()));
    }
    EXPECT_GT(closest, 0.75f * (walker->radius + stander->radius));
    EXPECT_LT(Flat(stander->transform().position(), stands), 0.3f);
    EXPECT_LT(Flat(walker->transform().position(), {6, 0, 0}), 0.3f);
}

// Walkers whose way ends where one stands wait, still, by it or behind one already waiting, rather than
// press on or circle it; the one who stands is not pushed. One whose end lies behind them arrives there,
// near as they stand: closing in on its end, it is not kept apart from them. Once the one who stands
// leaves, the first of those waiting walks on and arrives.
TEST_F(NavTest, WalkersHeldUpByOneWhoStandsWaitStillAndWalkOnWhenItLeaves) {
    Ground({0, 0, 0}, {20, 0, 8});
    auto* stander = Agent({0, 0, 0}, "stander");
    auto* first = Agent({-4, 0, 0}, "first");
    auto* next = Agent({-6, 0, 2}, "next");
    auto* behind = Agent({-7, 0, 0}, "behind");
    Frames(1);
    stander->SetDestination({0, 0, 0});
    first->SetDestination({0, 0, 0});
    behind->SetDestination({-2, 0, 0});
    Frames(20);
    next->SetDestination({0, 0, 0});
    Frames(200);
    const Vector3 stands = stander->transform().position(), firstWaits = first->transform().position(),
                  nextWaits = next->transform().position();
    Frames(40);
    for (auto* waiter : {first, next}) {
        SCOPED_TRACE(waiter->gameObject().name());
        EXPECT_EQ(waiter->velocity(), Vector3(0, 0, 0));
        EXPECT_EQ(waiter->desiredVelocity(), Vector3(0, 0, 0));
        EXPECT_TRUE(waiter->hasPath());
        EXPECT_GT(waiter->remainingDistance(), waiter->radius) << "still on its way, not arrived";
        EXPECT_LT(Flat(waiter->transform().position(), waiter == first ? firstWaits : nextWaits), 1e-4f)
            << "stands, not pressing on";
    }
    EXPECT_LT(Flat(stander->transform().position(), stands), 1e-4f) << "is not pushed";
    EXPECT_LT(Flat(firstWaits, stands), first->radius + stander->radius + 0.6f);
    EXPECT_LE(behind->remainingDistance(), behind->stoppingDistance) << "arrived behind the one waiting";
    EXPECT_LT(Flat(behind->transform().position(), {-2, 0, 0}), 0.3f);

    stander->SetDestination({6, 0, 3});
    Frames(10);
    EXPECT_GT(glm::length(first->velocity()), 0.5f) << "the way open, it walks on";
    Frames(200);
    EXPECT_LE(first->remainingDistance(), first->stoppingDistance) << "and arrives where the one who stood was";
    EXPECT_LT(Flat(first->transform().position(), {0, 0, 0}), 0.3f);
}

// An agent that arrived is pushed off its end: a nudge within its radius still counts as there; pushed
// farther it walks back and arrives again. It never stands off its end neither steered nor arrived.
TEST_F(NavTest, AnAgentPushedOffItsEndCountsAsThereOrWalksBack) {
    struct Case {
        float stoppingDistance, push;
        bool walksBack;
    };
    Ground({0, 0, 0}, {20, 0, 8});
    for (const Case c : {Case{0, 0.25f, false}, Case{0, 1.5f, true}, Case{1, 1.2f, false}, Case{1, 3, true}}) {
        SCOPED_TRACE(testing::Message() << "stopping distance " << c.stoppingDistance << ", pushed " << c.push);
        auto* agent = Agent({-4, 0, 0});
        agent->stoppingDistance = c.stoppingDistance;
        Frames(1);
        agent->SetDestination({2, 0, 0});
        Frames(200);
        ASSERT_LE(agent->remainingDistance(), agent->stoppingDistance);
        const Vector3 stood = agent->transform().position();
        agent->SetNextPosition(stood + Vector3(0, 0, c.push));
        Frames(1);
        if (!c.walksBack) {
            EXPECT_LE(agent->remainingDistance(), agent->stoppingDistance);
            EXPECT_EQ(agent->velocity(), Vector3(0, 0, 0));
        } else {
            EXPECT_GT(agent->remainingDistance(), agent->stoppingDistance);
            Frames(5);
            EXPECT_GT(glm::length(agent->velocity()), 0.5f) << "on its way back";
            Frames(200);
            EXPECT_LE(agent->remainingDistance(), agent->stoppingDistance);
            EXPECT_LT(Flat(agent->transform().position(), {2, 0, 0}), agent->stoppingDistance + 0.3f);
        }
        agent->gameObject().SetActive(false);
    }
}

// In steering mode the agent never moves its transform: a body does, from the desired velocity, and
// hands the agent its real position and velocity back.
struct Body : Component {
    NavMeshAgent* agent = nullptr;
    float speed = 3;
    void Update() override {
        Vector3 v = agent->desiredVelocity();
        v.y = 0;
        float len = glm::length(v);
        Vector3 step = len > 1e-5f ? v / len * speed * 0.02f : Vector3(0);
        transform().SetPosition(transform().position() + step);
        agent->SetVelocity(step / 0.02f);
        agent->SetNextPosition(transform().position());
    }
};

TEST_F(NavTest, InSteeringModeTheAgentOnlySteersTheBodyThatMovesItself) {
    Ground({0, 0, 0}, {20, 0, 20});
    Block("wall", {0, 1, -2}, {0.5f, 2, 16}, kNavMeshNotWalkableArea);
    auto* agent = Agent({-5, 0, -5});
    agent->updatePosition = false;
    Frames(1);
    agent->SetDestination({5, 0, -5});
    Vector3 still = agent->transform().position();
    Frames(20);
    EXPECT_EQ(agent->transform().position(), still) << "nothing moves the body yet";
    EXPECT_GT(glm::length(agent->desiredVelocity()), 1.0f);

    auto* body = agent->gameObject().AddComponent<Body>();
    body->agent = agent;
    float minWallGap = 100;
    for (int i = 0; i < 800 && !(agent->remainingDistance() <= 0.1f); ++i) {
        Frames(1);
        Vector3 p = agent->transform().position();
        if (p.z < 6) minWallGap = std::min(minWallGap, std::abs(p.x));
        EXPECT_LT(glm::distance(agent->nextPosition(), p), 0.25f);
    }
    EXPECT_LT(Flat(agent->transform().position(), {5, 0, -5}), 0.3f);
    EXPECT_GT(minWallGap, 0.3f);
    Frames(1);
    EXPECT_EQ(agent->desiredVelocity(), Vector3(0, 0, 0));
    EXPECT_EQ(agent->velocity(), Vector3(0, 0, 0)) << "the body's own velocity, handed back";
}

// Two platforms with a 2 m gap, joined only by a link; a link mover carries the agent over in an arc.
TEST_F(NavTest, CrossingALinkRaisesLinkingStartedOnceAndLandsOnTheFarSide) {
    Block("west", {-5, -0.1f, 0}, {6, 0.2f, 4});
    Block("east", {5, -0.1f, 0}, {6, 0.2f, 4});
    auto* linkObject = GameObject::Create("link", &area->transform());
    auto* link = linkObject->AddComponent<NavMeshLink>();
    link->startPoint = {-2.2f, 0, 0};
    link->endPoint = {2.2f, 0, 0};
    auto* agent = Agent({-6, 0, 0});
    auto* mover = agent->gameObject().AddComponent<NavMeshLinkMover>();
    mover->duration = 0.4f;
    mover->jumpHeight = 1;
    int started = 0, finished = 0;
    auto c1 = mover->LinkingStarted.Subscribe([&] { ++started; });
    auto c2 = mover->LinkingFinished.Subscribe([&] {
        ++finished;
        EXPECT_FALSE(agent->isOnOffMeshLink());
    });
    Frames(1);
    ASSERT_TRUE(agent->SetDestination({6, 0, 0}));
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::PathComplete);
    float highest = -1;
    int crossingFrames = 0;
    for (int i = 0; i < 400; ++i) {
        Frames(1);
        highest = std::max(highest, agent->transform().position().y);
        if (agent->isOnOffMeshLink()) ++crossingFrames;
    }
    EXPECT_EQ(started, 1);
    EXPECT_EQ(finished, 1);
    EXPECT_GT(highest, 0.8f) << "an arc, not a walk";
    EXPECT_NEAR(crossingFrames, 20, 2) << "over the mover's duration";
    EXPECT_LT(Flat(agent->transform().position(), {6, 0, 0}), 0.3f);
}

TEST_F(NavTest, TheSurfaceAndItsSourcesLoadFromContent) {
    for (const char* name : {"NavMeshSurface", "NavMeshModifier", "NavMeshObstacle", "NavMeshLink", "NavMeshAgent",
                             "NavMeshLinkMover"})
        EXPECT_NE(TypeRegistry::Find(name), nullptr) << name;
    auto* info = TypeRegistry::Find("NavMeshObstacle");
    NavMeshObstacle o;
    LoadContext ctx;
    ASSERT_TRUE(info->FindField("shape")->read(&o, Json("Capsule"), ctx));
    EXPECT_EQ(o.shape, NavMeshObstacle::Shape::Capsule);
}

}  // namespace
}  // namespace nav_test
