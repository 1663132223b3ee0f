#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Spline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace engine;

namespace {

TEST(SplineCurve, MeasuresByArcLengthAndPassesThroughItsPoints) {
    // A straight line is its own arc length, whatever the spacing of its points.
    SplineCurve line({{0, 0, 0}, {1, 0, 0}, {10, 0, 0}});
    EXPECT_NEAR(line.Length(), 10, 1e-3f);
    for (float d : {0.0f, 0.5f, 2.5f, 7.0f, 10.0f}) EXPECT_NEAR(line.PointAt(d).x, d, 1e-2f) << d;

    // A quarter turn: the curve goes through every point and is longer than its chords.
    std::vector<Vector3> corner{{0, 0, 0}, {5, 0, 0}, {5, 0, 5}};
    SplineCurve bend(corner);
    EXPECT_GT(bend.Length(), 5 * std::sqrt(2.0f));
    EXPECT_LT(bend.Length(), 10.5f);
    float along = 0;
    bool metMiddle = false;
    for (; along <= bend.Length(); along += 0.01f)
        if (glm::length(bend.PointAt(along) - corner[1]) < 0.02f) metMiddle = true;
    EXPECT_TRUE(metMiddle);
    EXPECT_EQ(bend.PointAt(bend.Length()), corner[2]);

    // Equal steps of distance are equal steps along the curve (within the sampling's error).
    const int steps = 40;
    const float step = bend.Length() / steps;
    for (int i = 0; i < steps; ++i) {
        float chord = glm::length(bend.PointAt(step * (i + 1)) - bend.PointAt(step * i));
        EXPECT_NEAR(chord, step, step * 0.05f) << i;
    }
}

TEST(SplineCurve, DegenerateInputsStayFinite) {
    SplineCurve none(std::vector<Vector3>{});
    EXPECT_TRUE(none.Empty());
    EXPECT_EQ(none.Length(), 0);
    EXPECT_EQ(none.PointAt(3), Vector3(0, 0, 0));

    SplineCurve one({{2, 0, 1}});
    EXPECT_EQ(one.Length(), 0);
    EXPECT_EQ(one.PointAt(5), Vector3(2, 0, 1));
    EXPECT_EQ(one.DirectionAt(0), Vector3(0, 0, 1));

    // Repeated points do not divide by zero.
    SplineCurve repeated({{0, 0, 0}, {0, 0, 0}, {0, 0, 4}, {0, 0, 4}});
    EXPECT_NEAR(repeated.Length(), 4, 1e-3f);
    Vector3 mid = repeated.PointAt(2);
    EXPECT_TRUE(std::isfinite(mid.x) && std::isfinite(mid.z));
    EXPECT_NEAR(mid.z, 2, 1e-3f);

    // Points past any finite place are left out; a length that overflows leaves only the start.
    const float inf = std::numeric_limits<float>::infinity();
    SplineCurve holed({{0, 0, 0}, {inf, 0, 0}, {0, 0, 2}});
    EXPECT_NEAR(holed.Length(), 2, 1e-3f);
    SplineCurve huge({{0, 0, 0}, {3e38f, 0, 0}, {-3e38f, 0, 0}});
    EXPECT_EQ(huge.Length(), 0);
    EXPECT_EQ(huge.PointAt(10), Vector3(0, 0, 0));
}

struct SplineFollowing : ::testing::Test {
    World world;
    GameObject* pathObject = GameObject::Create("Path");
    SplinePath* path = pathObject->AddComponent<SplinePath>();
    GameObject* rider = GameObject::Create("Rider");
    SplineFollower* follower = rider->AddComponent<SplineFollower>();
    int ends = 0;
    Connection endHook;

    void SetUp() override {
        path->points = {{0, 0, 0}, {4, 0, 0}};
        follower->spline = path;
        follower->followSpeed = 2;
        endHook = follower->EndReached.Subscribe([this] { ++ends; });
    }
    void Frames(int n, float dt = 0.25f) {
        for (int i = 0; i < n; ++i) world.Step(dt);
    }
};

TEST_F(SplineFollowing, MovesAtItsSpeedAndSaysOnceWhenItArrives) {
    follower->Restart(0);
    follower->follow = true;
    Frames(4);  // 1 s at 2 units a second
    EXPECT_NEAR(rider->transform().position().x, 2, 1e-3f);
    EXPECT_EQ(ends, 0);
    Frames(3);
    EXPECT_EQ(ends, 0);
    Frames(2);  // reaches 4 at 2 s and stays there
    EXPECT_NEAR(rider->transform().position().x, 4, 1e-4f);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(follower->follow);
    Frames(4);
    EXPECT_EQ(ends, 1);

    // Not following: it stands where it is put.
    follower->Restart(1);
    Frames(4);
    EXPECT_NEAR(rider->transform().position().x, 1, 1e-4f);
    EXPECT_EQ(ends, 1);
}

TEST_F(SplineFollowing, FacesAlongThePathOnlyWhenAsked) {
    path->points = {{0, 0, 0}, {0, 0, 5}, {5, 0, 5}};
    follower->applyRotation = false;
    follower->Restart(0);
    EXPECT_EQ(rider->transform().rotation(), Quaternion(1, 0, 0, 0));

    follower->applyRotation = true;
    follower->Restart(0);
    EXPECT_GT(rider->transform().forward().z, 0.9f);  // leaves along +z
    follower->Restart(path->Length());
    EXPECT_GT(rider->transform().forward().x, 0.9f);  // arrives along +x
    EXPECT_NEAR(glm::length(rider->transform().forward()), 1, 1e-4f);
}

TEST_F(SplineFollowing, APathFollowsItsObjectAndAnEditAfterARebuild) {
    pathObject->transform().SetPosition({0, 0, 10});
    follower->Restart(4);
    EXPECT_NEAR(rider->transform().position().z, 10, 1e-4f);
    EXPECT_NEAR(rider->transform().position().x, 4, 1e-3f);

    path->points.push_back({4, 0, 4});
    follower->RebuildImmediate();
    EXPECT_GT(path->Length(), 7.5f);
    follower->Restart(path->Length());
    EXPECT_NEAR(rider->transform().position().z, 14, 1e-4f);
}

TEST_F(SplineFollowing, ChainsRunFromTheEndHandlerOneAfterAnother) {
    auto* second = GameObject::Create("Second")->AddComponent<SplinePath>();
    second->points = {{4, 0, 0}, {4, 0, 3}};
    std::vector<int> reached;
    Connection chain = follower->EndReached.Subscribe([&] {
        reached.push_back(static_cast<int>(reached.size()));
        if (reached.size() == 1) {
            follower->spline = second;
            follower->followSpeed = 3;
            follower->RebuildImmediate();
            follower->Restart(0);
            follower->follow = true;
        }
    });
    follower->Restart(0);
    follower->follow = true;
    Frames(8);  // 2 s for the first path; the second's 3 units at 3 a second after it
    ASSERT_EQ(reached.size(), 1u);
    Frames(4);
    ASSERT_EQ(reached.size(), 2u);
    EXPECT_NEAR(rider->transform().position().z, 3, 1e-4f);

    // A path destroyed under a follower stops it without a fault.
    follower->spline = path;
    follower->Restart(0);
    follower->follow = true;
    DestroyImmediate(pathObject);
    Frames(2);
    EXPECT_EQ(reached.size(), 2u);
}

}  // namespace
