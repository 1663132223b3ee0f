/*
 * Checks that the camera brain shortens the line from the builder to the rig's wanted pose when
 * something big and opaque cuts it. The fixture builds a builder, a camera with a brain, and a rig
 * that follows at a fixed offset; tests add boxes, step the world and read back where the camera
 * ended up. Pulling in must happen within the one step after an obstacle appears, while going back
 * out is spread over many steps, so the tests check right after one step and again after fifty or
 * more.
 */
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// A builder at the origin followed by a camera 8 up and 8 back, about 11.3 m away along the line (0, 1, -1).
class CameraObstaclesTest : public ::testing::Test {
protected:
    CameraObstaclesTest() {
        builder = GameObject::Create("Builder");
        auto* body = GameObject::Create("Body");
        body->transform().SetParent(&builder->transform(), false);
        body->transform().SetLocalScale({1.2f, 1.2f, 1.2f});
        // Gives the builder a mesh of its own at the near end of the line; the full distance of
        // 11.31 has to hold with it there.
        body->AddComponent<MeshRenderer>()->mesh = PrimitiveType::Capsule;
        auto* main = GameObject::Create("Main Camera");
        main->AddComponent<Camera>();
        brain = main->AddComponent<CameraBrain>();
        auto* rigObject = GameObject::Create("GameCamera");
        rig = rigObject->AddComponent<RigCamera>();
        rig->followOffset = {0, 8, -8};
        rig->SetFollow(builder);
        rig->SetLookAt(builder);
        cameraObject = main;
    }
    GameObject* Box(const std::string& name, Vector3 center, Vector3 size, Surface surface = Surface::Plain,
                    bool blocksCamera = true) {
        auto* go = GameObject::Create(name);
        go->transform().SetPosition(center);
        go->transform().SetLocalScale(size);
        auto* mesh = go->AddComponent<MeshRenderer>();
        mesh->surface = surface;
        mesh->blocksCamera = blocksCamera;
        return go;
    }
    // Compares against half the scale on each axis, so it holds for unrotated boxes whose mesh is
    // one unit wide; a point on a face counts as inside. The roof slab at (0, 8, -8) has half
    // sizes (5, 0.2, 5), so the rig's wanted pose is in its middle.
    static bool Inside(const GameObject& box, Vector3 p) {
        Vector3 c = box.transform().position(), h = box.transform().localScale() * 0.5f;
        return glm::all(glm::lessThanEqual(glm::abs(p - c), h));
    }
    Vector3 Pose() const { return cameraObject->transform().position(); }
    // Measured from the world origin, so it is the distance to the builder just while the builder
    // stands there; once it walks, tests subtract its position instead.
    float Distance() const { return glm::length(Pose()); }

    World world;
    GameObject* builder = nullptr;
    GameObject* cameraObject = nullptr;
    CameraBrain* brain = nullptr;
    RigCamera* rig = nullptr;
};

TEST_F(CameraObstaclesTest, PulledInFrontOfWallsAndRoofsButNotOfWhatDoesNotBlockTheView) {
    struct Case {
        const char* what;
        Vector3 center, size;
        Surface surface;
        bool pulled;
        bool blocksCamera = true;
    };
    // The line climbs one unit for each unit back. The tall wall at z -5 is met at height 5, about
    // 7.1 m out, and pulls the camera in; the glass and character rows reuse that very box, so
    // only the surface or the flag can change the outcome. The floor's wall is crossed about 2.1 m
    // from the builder and the crate is only half a metre wide: neither may pull.
    std::vector<Case> cases = {
        {"a tall wall between them", {0, 6, -5}, {6, 12, 0.3f}, Surface::Plain, true},
        {"a roof slab the camera would sit in", {0, 8, -8}, {10, 0.4f, 10}, Surface::Plain, true},
        {"a glass wall", {0, 6, -5}, {6, 12, 0.3f}, Surface::Glass, false},
        {"the wall of the floor the builder stands on", {0, 3, -1.5f}, {6, 6, 0.3f}, Surface::Plain, false},
        {"a small crate on the line", {0, 4, -4}, {0.5f, 0.5f, 0.5f}, Surface::Plain, false},
        {"a wall off to the side", {8, 6, -5}, {6, 12, 0.3f}, Surface::Plain, false},
        {"a wall-sized part of a character", {0, 6, -5}, {6, 12, 0.3f}, Surface::Plain, false, false},
    };
    // Settles the camera and proves the unobstructed distance, the square root of 8² + 8², before
    // any box exists.
    world.Step(0.02f);
    ASSERT_NEAR(Distance(), 11.31f, 0.01f);
    for (auto& c : cases) {
        auto* box = Box(c.what, c.center, c.size, c.surface, c.blocksCamera);
        world.Step(0.02f);
        // Never a frame inside: pulled in on the very frame the obstacle is there.
        EXPECT_FALSE(Inside(*box, Pose())) << c.what;
        if (c.pulled) {
            EXPECT_LT(Distance(), 11.0f) << c.what;
            EXPECT_GE(Distance(), brain->minimumDistanceFromTarget - 1e-3f) << c.what;
            // Still on the line to the builder: it frames the same thing, closer.
            EXPECT_NEAR(glm::dot(glm::normalize(Pose()), glm::normalize(Vector3(0, 1, -1))), 1.0f, 1e-4f) << c.what;
        } else {
            EXPECT_NEAR(Distance(), 11.31f, 0.01f) << c.what;
        }
        // Removed at once, so the next row starts with a clear line; the 50 steps after it give
        // the camera one second to ease out.
        DestroyImmediate(box);
        for (int i = 0; i < 50; ++i) world.Step(0.02f);
        EXPECT_NEAR(Distance(), 11.31f, 0.1f) << c.what << ": eased back out once the line is clear";
    }
}

TEST_F(CameraObstaclesTest, PulledInWhileTheBuilderWalksBehindATowerAndOutAgainGently) {
    // Spans z -9 to -3 and y 0 to 18, so the rig's pose (0, 8, -8) is inside it and the line meets
    // its near face at (0, 3, -3), about 4.2 m from the builder.
    auto* tower = Box("Tower", {0, 9, -6}, {6, 18, 6});
    world.Step(0.02f);
    EXPECT_FALSE(Inside(*tower, Pose()));
    float pulledTo = Distance();
    EXPECT_LT(pulledTo, 6.0f);
    // The builder walks out from behind it: the camera goes back out over a few frames, never in one jump.
    builder->transform().SetPosition({12, 0, 0});
    world.Step(0.02f);
    float step = glm::length(Pose() - builder->transform().position());
    // After one step the distance must still be short of the full 11.31, yet no smaller than it
    // was behind the tower.
    EXPECT_LT(step, 11.0f);
    EXPECT_GT(step, pulledTo - 0.01f);
    for (int i = 0; i < 60; ++i) world.Step(0.02f);
    EXPECT_NEAR(glm::length(Pose() - builder->transform().position()), 11.31f, 0.05f);

    // A shown mesh switched to passable and back: the ray follows at once, and a move made while it was
    // passable counts.
    auto* mesh = tower->GetComponent<MeshRenderer>();
    builder->transform().SetPosition({0, 0, 0});
    mesh->SetBlocksCamera(false);
    for (int i = 0; i < 60; ++i) world.Step(0.02f);
    EXPECT_NEAR(Distance(), 11.31f, 0.05f);
    // At z 6 the tower is off the line and the second move puts it back on, so the check below
    // needs the position it has now, not merely the restored flag.
    tower->transform().SetPosition({0, 9, 6});
    tower->transform().SetPosition({0, 9, -6});
    mesh->SetBlocksCamera(true);
    world.Step(0.02f);
    EXPECT_FALSE(Inside(*tower, Pose()));
    EXPECT_LT(Distance(), 6.0f);

    brain->avoidObstacles = false;
    builder->transform().SetPosition({0, 0, 0});
    world.Step(0.02f);
    EXPECT_TRUE(Inside(*tower, Pose())) << "switched off, the camera goes where its rig says";
}

}  // namespace
