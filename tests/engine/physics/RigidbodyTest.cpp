/*
 * Drops, pushes, freezes and joins bodies, then compares their motion with values worked out by
 * hand. Ball() makes the sphere bodies and Steps() advances them; changes made between steps
 * either show at once, like an impulse, or only after the next step, like a force. Most bodies are
 * dynamic and under gravity unless a test turns that off.
 */
#include "PhysicsTestWorld.h"

#include "engine/physics/CharacterJoint.h"

namespace physics_test {
namespace {

class RigidbodyTest : public PhysicsTest {
protected:
    // The body comes back dynamic, with gravity on and its mass left at the default.
    Rigidbody* Ball(Vector3 pos, float radius = 0.5f) {
        auto* go = GameObject::Create("ball");
        go->transform().SetPosition(pos);
        go->AddComponent<SphereCollider>()->SetRadius(radius);
        return go->AddComponent<Rigidbody>();
    }
};

TEST_F(RigidbodyTest, DynamicSphereFallsAndRestsOnTheGroundWithOneCollisionEnter) {
    std::vector<std::string> log;
    auto* ground = Box("ground", {0, -0.5f, 0}, {20, 1, 20});
    auto* r = ground->AddComponent<Recorder>();
    r->log = &log;
    r->step = &step;
    auto* ball = Ball({0, 3, 0});
    // Keeps copies, so the contact can still be examined after the ball has come to rest.
    struct Hits : Component {
        std::vector<Collision> hits;
        void OnCollisionEnter(const Collision& c) override { hits.push_back(c); }
    };
    auto* hits = ball->gameObject().AddComponent<Hits>();

    Steps(10);
    EXPECT_LT(ball->transform().position().y, 3.0f);
    EXPECT_LT(ball->velocity().y, -1.0f);
    Steps(190);
    // The ground's top is at y = -0.5 + 1/2 = 0, so the centre rests one radius above it.
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.03f);
    EXPECT_LT(glm::length(ball->velocity()), 0.05f);

    ASSERT_EQ(hits->hits.size(), 1u);
    const Collision& c = hits->hits[0];
    EXPECT_EQ(c.gameObject, ground);
    ASSERT_GE(c.contactCount(), 1);
    EXPECT_NEAR(c.GetContact(0).point.y, 0.0f, 0.1f);
    EXPECT_GT(c.GetContact(0).normal.y, 0.9f) << "points toward the ball";
    // This is the speed at impact, not at rest: a fall of 2.5 gives about sqrt(2 x 9.81 x 2.5) =
    // 7.
    EXPECT_LT(c.relativeVelocity.y, -5.0f);
    EXPECT_EQ(log.size(), 1u) << "the ground hears it too";
}

TEST_F(RigidbodyTest, ExplosionPushesBodiesByLinearFalloffOverItsRadius) {
    struct Case {
        Vector3 pos;
        float radius;
        float expectedSpeed;  // force 100, mass 2, as an impulse
    };
    // Distance runs to the body's centre, not its surface: at 9.5 the share left is 0.05, so 100 x
    // 0.05 / 2 = 2.5.
    const Case cases[] = {
        {{2, 0, 0}, 10, 40},      // 100 x (1 - 2/10) / 2
        {{0, 0, -5}, 10, 25},     // half way
        {{0, 9.5f, 0}, 10, 2.5f},
        {{12, 0, 0}, 10, 0},      // beyond the radius
        {{30, 0, 0}, 0, 50},      // radius 0: full force anywhere
    };
    for (auto& c : cases) {
        auto* body = Ball(c.pos, 0.1f);
        body->SetUseGravity(false);
        body->SetMass(2);
        body->AddExplosionForce(100, {0, 0, 0}, c.radius, 0, ForceMode::Impulse);
        // Read without a step in between, since an impulse changes the velocity at once.
        Vector3 v = body->velocity();
        EXPECT_NEAR(glm::length(v), c.expectedSpeed, 1e-3f) << c.pos.x << "," << c.pos.y << "," << c.pos.z;
        if (c.expectedSpeed > 0) {
            EXPECT_GT(glm::dot(v, c.pos), 0) << "away from the centre";
        }
    }
    // As a force it acts over the next step: dv = F x falloff / m x dt.
    auto* body = Ball({5, 0, 0}, 0.1f);
    body->SetUseGravity(false);
    // The mode defaults to a force; at distance 5 of 10 the falloff is 0.5, and the mass is 1.
    body->AddExplosionForce(100, {0, 0, 0}, 10);
    Steps(1);
    EXPECT_NEAR(body->velocity().x, 100 * 0.5f * world.fixedDeltaTime(), 1e-3f);
    Steps(1);
    EXPECT_NEAR(body->velocity().x, 100 * 0.5f * world.fixedDeltaTime(), 1e-3f) << "only for one step";
}

TEST_F(RigidbodyTest, KinematicFollowsItsTransformAndTurnsDynamicWhereItIs) {
    auto* body = Ball({0, 5, 0});
    body->SetIsKinematic(true);
    Steps(20);
    EXPECT_EQ(body->transform().position(), Vector3(0, 5, 0));
    body->transform().SetPosition({1, 6, 0});  // moved by a tween
    Steps(1);
    EXPECT_EQ(body->transform().position(), Vector3(1, 6, 0));

    // The jump from (0, 5, 0) to (1, 6, 0) must not turn into speed: x stays at 1 while the ball
    // falls.
    body->SetIsKinematic(false);
    Steps(10);
    Vector3 p = body->transform().position();
    EXPECT_LT(p.y, 6.0f);
    EXPECT_NEAR(p.x, 1.0f, 1e-4f);

    // Going kinematic in mid-fall drops the velocity, so the position holds exactly.
    body->SetIsKinematic(true);
    p = body->transform().position();
    Steps(10);
    EXPECT_EQ(body->transform().position(), p);
    EXPECT_EQ(body->velocity(), Vector3(0, 0, 0));
}

TEST_F(RigidbodyTest, SleepingBodyStaysUntilWokenAndGravityCanBeOff) {
    auto* sleeper = Ball({0, 5, 0});
    // Put to sleep in mid-air before any step, so only the sleep keeps it from falling.
    sleeper->Sleep();
    auto* floater = Ball({3, 5, 0});
    floater->SetUseGravity(false);
    Steps(20);
    EXPECT_TRUE(sleeper->IsSleeping());
    EXPECT_EQ(sleeper->transform().position(), Vector3(0, 5, 0));
    EXPECT_EQ(floater->transform().position(), Vector3(3, 5, 0));
    sleeper->WakeUp();
    Steps(10);
    EXPECT_FALSE(sleeper->IsSleeping());
    EXPECT_LT(sleeper->transform().position().y, 5.0f);
}

TEST_F(RigidbodyTest, JointHoldsABodyAtItsAnchorUnderTheConnectedBody) {
    auto* holder = Ball({0, 5, 0}, 0.1f);
    holder->SetIsKinematic(true);
    auto* bag = Ball({0, 3.5f, 0}, 0.2f);
    auto* joint = bag->gameObject().AddComponent<CharacterJoint>();
    joint->SetAnchor({0, 1.5f, 0});  // the holder's point, seen from the bag
    joint->SetConnectedBody(holder);
    // A speed of 2 lifts the bag about 2 x 2 / (2 x 9.81) = 0.2, which on an arm of 1.5 is a
    // sideways swing of about 0.75.
    bag->SetVelocity({2, 0, 0});
    float maxX = 0;
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        Vector3 p = bag->transform().position();
        maxX = std::max(maxX, p.x);
        // Checked after each step, so a brief stretch of the joint fails too, not just a wrong end
        // position.
        EXPECT_NEAR(glm::length(p - Vector3(0, 5, 0)), 1.5f, 0.05f) << "step " << i;
    }
    EXPECT_TRUE(joint->isConnected());
    EXPECT_GT(maxX, 0.3f) << "it swings";

    // Without the joint it falls free.
    Destroy(joint);
    // On the joint the bag cannot get much below y = 3.5, so passing 2 proves it was released.
    Steps(50);
    EXPECT_LT(bag->transform().position().y, 2.0f);
}

}  // namespace
}  // namespace physics_test
