/*
 * Checks how the brain on the main camera picks a live rig camera and moves the main camera's
 * transform to match it. Switches are made by activating, disabling or reprioritising the rigs,
 * and the next world step picks them up. The brain then blends from the current picture to the new
 * rig, using a custom blend if one fits the pair and its default otherwise. Frames last 0.02 s, so
 * a one-second blend takes 50 of them.
 */
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/RigNoise.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

struct CameraBrainTest : ::testing::Test {
    // Members initialise in declaration order, so the world exists before the line below creates
    // an object.
    World world;
    GameObject* main = GameObject::Create("Main Camera");
    CameraBrain* brain = nullptr;
    RigCamera* a = nullptr;
    RigCamera* b = nullptr;

    void SetUp() override {
        main->AddComponent<Camera>();
        brain = main->AddComponent<CameraBrain>();
        brain->defaultBlend = {CameraBlendStyle::Linear, 1.0f};
        a = MakeCamera("A", {0, 0, 0});
        b = MakeCamera("B", {10, 0, 0});
        // B starts inactive, so the first frame of a test has one candidate unless the test
        // activates B itself.
        b->gameObject().SetActive(false);
    }
    RigCamera* MakeCamera(const char* name, Vector3 position) {
        auto* go = GameObject::Create(name);
        go->transform().SetPosition(position);
        return go->AddComponent<RigCamera>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(0.02f);
    }
    Vector3 Pose() const { return main->transform().position(); }
};

}  // namespace

TEST_F(CameraBrainTest, SwitchBlendsAndReportsBlendingUntilDone) {
    // The first frame adopts A without a blend, which gives the later switch a picture to blend
    // from.
    Frames(1);
    EXPECT_EQ(brain->ActiveCamera(), a);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(Pose(), Vector3(0, 0, 0));

    a->gameObject().SetActive(false);
    b->gameObject().SetActive(true);
    Frames(25);
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_NEAR(Pose().x, 5.0f, 1e-3f);  // linear blend, half way after 0.5 s
    // 25 + 24 = 49 frames, or 0.98 s, is one frame short of the full second.
    Frames(24);
    EXPECT_TRUE(brain->IsBlending());
    Frames(1);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(Pose(), Vector3(10, 0, 0));
    EXPECT_EQ(brain->ActiveCamera(), b);
}

TEST_F(CameraBrainTest, HighestPriorityThenLatestActivationIsLive) {
    b->gameObject().SetActive(true);
    Frames(1);
    // The active camera is already the incoming one, although its one-second blend has barely
    // begun.
    EXPECT_EQ(brain->ActiveCamera(), b);  // equal priority: the later one
    a->priority = 20;
    Frames(1);
    EXPECT_EQ(brain->ActiveCamera(), a);
    // Disabling the component is enough to drop a rig; its object stays active and its priority
    // stays higher.
    a->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(brain->ActiveCamera(), b);
}

TEST_F(CameraBrainTest, CustomBlendForAPairWinsOverTheDefault) {
    brain->customBlends.push_back({"A", "B", {CameraBlendStyle::Cut, 0}});
    // "Any" matches whichever camera is being left, so the way back from B to A uses this 0.2 s
    // blend, which is 10 frames.
    brain->customBlends.push_back({"Any", "A", {CameraBlendStyle::Linear, 0.2f}});
    Frames(1);
    a->gameObject().SetActive(false);
    b->gameObject().SetActive(true);
    Frames(1);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(Pose(), Vector3(10, 0, 0));

    b->gameObject().SetActive(false);
    a->gameObject().SetActive(true);
    Frames(1);
    EXPECT_TRUE(brain->IsBlending());
    Frames(9);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_EQ(Pose(), Vector3(0, 0, 0));
}

TEST_F(CameraBrainTest, SwitchingBackMidBlendContinuesFromThePicture) {
    Frames(1);
    a->gameObject().SetActive(false);
    b->gameObject().SetActive(true);
    Frames(25);
    float before = Pose().x;
    b->gameObject().SetActive(false);
    a->gameObject().SetActive(true);
    Frames(1);
    EXPECT_TRUE(brain->IsBlending());
    // The picture was half way, near x = 5. Starting again from B would show about 10 and cutting
    // to A would show 0, so both miss the tolerance by a wide margin.
    EXPECT_NEAR(Pose().x, before, 0.2f);  // no jump back to either camera
}

TEST_F(CameraBrainTest, FollowsAndLooksAtTargetsWithDamping) {
    auto* target = GameObject::Create("Target");
    target->transform().SetPosition({5, 0, 5});
    a->SetFollow(target);
    a->SetLookAt(target);
    a->followOffset = {0, 5, -10};
    Frames(1);
    // Target (5, 0, 5) plus offset (0, 5, -10).
    EXPECT_EQ(Pose(), Vector3(5, 5, -5));
    Vector3 forward = main->transform().forward();
    // The direction from the camera to the target: (5, 0, 5) minus (5, 5, -5).
    Vector3 wanted = glm::normalize(Vector3(0, -5, 10));
    EXPECT_NEAR(glm::dot(forward, wanted), 1.0f, 1e-5f);

    // With damping the camera lags the target but closes most of the gap within the damping time.
    a->positionDamping = {0.5f, 0.5f, 0.5f};
    target->transform().SetPosition({15, 0, 5});
    Frames(1);
    EXPECT_GT(Pose().x, 5.0f);
    EXPECT_LT(Pose().x, 10.0f);
    Frames(24);
    // After 25 frames, or 0.5 s, about 1% of the 10-unit gap may remain.
    EXPECT_NEAR(Pose().x, 15.0f, 0.11f);
}

TEST_F(CameraBrainTest, NoiseMovesThePictureOnlyWithGain) {
    auto profile = std::make_shared<NoiseProfile>();
    profile->position.push_back({{2, 3, 4}, {0.5f, 0.5f, 0.5f}});
    auto* noise = a->gameObject().AddComponent<RigNoise>();
    noise->SetProfile(profile);
    noise->amplitudeGain = 0;
    Frames(5);
    // An exact comparison: zero gain must add nothing at all.
    EXPECT_EQ(Pose(), Vector3(0, 0, 0));

    noise->amplitudeGain = 1;
    float largest = 0;
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        largest = std::max(largest, glm::length(Pose()));
        // Each axis is limited to 0.5, so the offset is at most 0.5 times the square root of 3,
        // about 0.866, plus rounding.
        EXPECT_LE(glm::length(Pose()), 0.5f * std::sqrt(3.0f) + 1e-4f);
    }
    // Without this lower bound, noise that never moved would pass the loop above.
    EXPECT_GT(largest, 0.05f);
    // The camera's own pose stays clean; only the picture shakes.
    EXPECT_EQ(a->transform().position(), Vector3(0, 0, 0));
}
