/*
 * Drives a CharacterController over simple boxes and checks where it ends up, how fast it reports
 * moving and what stops it. The fixture lays a ground whose top is at y = 0. Most tests spawn a
 * unit, then let Walk set a per-step displacement on its Walker and run the steps. The slope and
 * step cases build and step a world of their own instead.
 */
#include "PhysicsTestWorld.h"

namespace physics_test {
namespace {

constexpr float kDt = 0.02f;
// A displacement per step, not an acceleration: the unit drops a constant 0.1962 each step, so
// falls never speed up.
const Vector3 kGravityStep{0, -9.81f * kDt, 0};

class CharacterControllerTest : public PhysicsTest {
protected:
    CharacterControllerTest() { Box("ground", {0, -0.5f, 0}, {40, 1, 40}); }

    CharacterController* Unit(Vector3 pos) {
        auto* go = GameObject::Create("unit");
        go->transform().SetPosition(pos);
        return go->AddComponent<CharacterController>();
    }
    // Runs steps, moving the controller by perStep plus gravity in each.
    void Walk(CharacterController* cc, Vector3 perStep, int steps) {
        // One Walker is reused, so a second Walk replaces the displacement rather than adding
        // another mover. It stays attached afterwards, so later steps keep moving the unit.
        auto* w = cc->gameObject().GetComponent<Walker>();
        if (!w) w = cc->gameObject().AddComponent<Walker>();
        w->perStep = perStep + kGravityStep;
        Steps(steps);
    }
};

TEST_F(CharacterControllerTest, FallsOntoTheGroundAndStandsStillWithExactlyZeroVelocity) {
    auto* cc = Unit({0, 3, 0});
    Walk(cc, {0, 0, 0}, 60);
    EXPECT_NEAR(cc->transform().position().y, 1.0f, 0.02f);
    EXPECT_TRUE(cc->isGrounded());
    EXPECT_EQ(cc->velocity(), Vector3(0, 0, 0)) << "gravity into the ground is no move";
    float y = cc->transform().position().y;
    // Ten more steps of pushing down must not shift the height at all, hence the exact comparison.
    Walk(cc, {0, 0, 0}, 10);
    EXPECT_EQ(cc->transform().position().y, y);
}

TEST_F(CharacterControllerTest, VelocityIsTheMoveMadeOverDeltaTimeAndZeroBelowTheMinimumMove) {
    auto* cc = Unit({0, 1.01f, 0});
    Walk(cc, {0.1f, 0, 0}, 5);
    EXPECT_NEAR(cc->velocity().x, 0.1f / kDt, 1e-3f);
    EXPECT_NEAR(cc->velocity().y, 0.0f, 1e-3f);
    // The smoothing of a stopping unit ends in moves below 0.001: those stop it dead.
    Vector3 before = cc->transform().position();
    // Called directly, without Walk's gravity, so the whole move is 0.0009 long and falls under
    // the minimum.
    cc->Move({0.0009f, 0, 0});
    EXPECT_EQ(cc->velocity(), Vector3(0, 0, 0));
    EXPECT_EQ(cc->transform().position(), before);
}

TEST_F(CharacterControllerTest, SlidesAlongAWallItWalksIntoAtAnAngle) {
    Box("wall", {2, 1, 0}, {1, 2, 40});  // face at x = 1.5
    auto* cc = Unit({0, 1.01f, 0});
    // Forty steps ask for 4 along both axes. x is held at 1.0, half a unit short of the face,
    // after about ten steps, while z must keep nearly all of its 4.
    Walk(cc, {0.1f, 0, 0.1f}, 40);
    Vector3 p = cc->transform().position();
    EXPECT_NEAR(p.x, 1.0f, 0.03f) << "stops at the wall";
    EXPECT_GT(p.z, 3.5f) << "keeps going along it";
    EXPECT_TRUE(HasFlag(cc->collisionFlags(), CollisionFlags::Sides));
    EXPECT_NEAR(p.y, 1.0f, 0.03f);
}

TEST_F(CharacterControllerTest, ClimbsStepsUpToTheStepOffsetAndSlopesUpToTheLimit) {
    struct Case {
        const char* name;
        float stepHeight;  // a box step, or
        float rampDegrees;  // a ramp rising along +x from x = 1
        bool climbs;
    };
    const Case cases[] = {
        {"low step", 0.2f, 0, true},  // stepOffset is 0.3
        {"high step", 0.5f, 0, false},
        {"gentle ramp", 0, 25, true},  // slopeLimit is 45
        {"steep ramp", 0, 65, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh world, so an earlier step or ramp can't get in the way; the
        // ground has to be laid again for it.
        World local;
        Box("ground", {0, -0.5f, 0}, {40, 1, 40});
        if (c.stepHeight > 0) {
            Box("step", {4, c.stepHeight / 2, 0}, {4, c.stepHeight, 4});
        } else {
            auto* ramp = Box("ramp", {0, 0, 0}, {8, 0.2f, 4});
            float a = c.rampDegrees;
            ramp->transform().SetEulerAngles({0, 0, a});
            // Finds which sign of rotation lifts the +x end. The probe compares against y = 0, so
            // it must run while the ramp is still at the origin, before SetPosition.
            if (ramp->transform().TransformPoint({1, 0, 0}).y < 0) ramp->transform().SetEulerAngles({0, 0, -a});
            float rad = glm::radians(a);
            // Puts the top face's lower end at x = 1, y = 0, so there is no lip to climb. The 0.1
            // / cos term is the half thickness measured vertically: at 25 degrees the centre is
            // about (4.63, 1.58).
            ramp->transform().SetPosition({1 + 4 * std::cos(rad), 4 * std::sin(rad) - 0.1f / std::cos(rad), 0});
        }
        auto* go = GameObject::Create("unit");
        go->transform().SetPosition({0, 1.01f, 0});
        auto* cc = go->AddComponent<CharacterController>();
        go->AddComponent<Walker>()->perStep = Vector3(0.05f, 0, 0) + kGravityStep;
        float top = 0;
        for (int i = 0; i < 100; ++i) {
            local.Step(kDt);
            top = std::max(top, cc->transform().position().y);
        }
        if (c.climbs) {
            EXPECT_GT(top, c.stepHeight > 0 ? 1.0f + c.stepHeight - 0.02f : 1.5f);
        } else {
            // Standing on the high step would give 1.5, so 1.35 separates a blocked unit from one
            // that climbed.
            EXPECT_LT(top, 1.35f);
            EXPECT_LT(cc->transform().position().x, 3.0f);
        }
    }
}

TEST_F(CharacterControllerTest, SwitchedOffItDoesNotMoveAndPlacementIsDirect) {
    auto* cc = Unit({0, 1.01f, 0});
    cc->SetEnabled(false);
    cc->Move({1, 0, 0});
    EXPECT_EQ(cc->transform().position(), Vector3(0, 1.01f, 0));
    EXPECT_EQ(cc->velocity(), Vector3(0, 0, 0));

    // Placed inside a wall, then walking out of it is allowed.
    Box("wall", {5, 1, 0}, {1, 2, 4});
    cc->transform().SetPosition({5, 1.01f, 0});
    cc->SetEnabled(true);
    // The wall reaches z = 2 and the walk covers 3. An unchanged x shows the overlap doesn't push
    // the unit out sideways.
    Walk(cc, {0, 0, 0.1f}, 30);
    EXPECT_GT(cc->transform().position().z, 2.4f);
    EXPECT_NEAR(cc->transform().position().x, 5.0f, 1e-3f);
}

TEST_F(CharacterControllerTest, DoesNotCollideWithTriggersOrDynamicBodies) {
    Box("zone", {2, 1, 0}, {1, 2, 4}, true);
    auto* crate = Box("crate", {4, 0.5f, 0}, {1, 1, 1});
    crate->AddComponent<Rigidbody>();
    auto* cc = Unit({0, 1.01f, 0});
    Walk(cc, {0.1f, 0, 0}, 60);
    EXPECT_GT(cc->transform().position().x, 5.5f);
}

// A finished column's solid block appears around the builder who raised it from where it stands: the
// builder must be able to walk out in any direction, and the block must stop it from walking back in.
TEST_F(CharacterControllerTest, WalksOutOfASolidSwitchedOnAroundItInAnyDirectionAndNotBackIn) {
    const Vector3 directions[] = {{0, 0, 0.1f}, {0, 0, -0.1f}, {0.1f, 0, 0}, {-0.1f, 0, 0}, {0.07f, 0, 0.07f}};
    for (const Vector3& way : directions) {
        SCOPED_TRACE(testing::Message() << way.x << "," << way.z);
        auto* cc = Unit({0, 1.01f, 0});
        Walk(cc, {0, 0, 0}, 5);
        auto* block = Box("block", {0, 1.2f, 0}, {0.5f, 2.4f, 0.5f});
        Walk(cc, way, 30);
        Vector3 p = cc->transform().position();
        EXPECT_GT(glm::length(Vector3(p.x, 0, p.z)), 2.0f) << "walked out";
        EXPECT_NEAR(p.y, 1.0f, 0.03f) << "still on the ground";
        // The same distance in reverse would end back at the centre if nothing blocked it.
        Walk(cc, -way, 30);
        p = cc->transform().position();
        EXPECT_GT(glm::length(Vector3(p.x, 0, p.z)), 0.5f) << "the block stops it on the way back";
        // Clears this direction's block and unit, with a step for the destruction to take effect,
        // before the next pair is created at the same spot.
        Destroy(block);
        Destroy(&cc->gameObject());
        Steps(1);
    }
}

}  // namespace
}  // namespace physics_test
