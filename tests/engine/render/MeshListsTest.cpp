#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/DrawLists.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

using namespace engine;

namespace {

// A camera at the origin looking down +Z (near 0.3, far 100, 60 degrees, square).
class MeshLists : public ::testing::Test {
protected:
    MeshLists() {
        camera = GameObject::Create("camera")->AddComponent<Camera>();
        camera->farClipPlane = 100;
    }
    size_t Drawn() {
        MeshBatches batches;
        CollectMeshes(world, Frustum::From(camera->ProjectionMatrix(1) * camera->ViewMatrix()), batches);
        size_t n = 0;
        for (auto& [type, data] : batches) n += data.size() / kFloatsPerInstance;
        return n;
    }
    World world;
    Camera* camera = nullptr;
};

TEST_F(MeshLists, SkipWhatTheCameraCannotSee) {
    struct Case {
        const char* what;
        Vector3 position;
        Vector3 scale;
        bool seen;
    };
    std::vector<Case> cases = {
        {"ahead", {0, 0, 10}, {1, 1, 1}, true},
        {"behind", {0, 0, -10}, {1, 1, 1}, false},
        {"far off to the side", {40, 0, 10}, {1, 1, 1}, false},
        {"centre outside, edge inside", {6.5f, 0, 10}, {2, 2, 2}, true},
        {"beyond the far plane", {0, 0, 150}, {1, 1, 1}, false},
        {"a long wall across the view, centred off screen", {60, 0, 20}, {200, 1, 1}, true},
    };
    for (auto& c : cases) {
        auto* go = GameObject::Create(c.what);
        go->transform().SetPosition(c.position);
        go->transform().SetLocalScale(c.scale);
        go->AddComponent<MeshRenderer>();
        EXPECT_EQ(Drawn(), c.seen ? 1u : 0u) << c.what;
        DestroyImmediate(go);
    }
}

TEST_F(MeshLists, HoldEnabledRenderersOnActiveObjectsOnly) {
    std::vector<MeshRenderer*> renderers;
    for (int i = 0; i < 4; ++i) {
        auto* go = GameObject::Create("m" + std::to_string(i));
        go->transform().SetPosition({0, 0, 10});
        auto* r = go->AddComponent<MeshRenderer>();
        r->color = {static_cast<float>(i), 0, 0, 1};
        renderers.push_back(r);
    }
    renderers[1]->SetEnabled(false);
    renderers[2]->gameObject().SetActive(false);
    MeshBatches batches;
    CollectMeshes(world, Frustum::From(camera->ProjectionMatrix(1) * camera->ViewMatrix()), batches);
    auto& cubes = batches[PrimitiveType::Cube];
    ASSERT_EQ(cubes.size(), 2 * kFloatsPerInstance);
    std::vector<float> reds{cubes[0], cubes[kFloatsPerInstance]};
    std::sort(reds.begin(), reds.end());
    EXPECT_EQ(reds, (std::vector<float>{0.0f, 3.0f}));
    renderers[1]->SetEnabled(true);
    renderers[2]->gameObject().SetActive(true);
    EXPECT_EQ(Drawn(), 4u);
}

// The index hears every move, whether of the mesh's own object or of a parent, across cells and out of view
// and back, and forgets what is destroyed.
TEST_F(MeshLists, FollowWhatMovesAndForgetWhatIsDestroyed) {
    auto* parent = GameObject::Create("truck");
    parent->transform().SetPosition({0, 0, 10});
    // Carried, so no camera's obstacle: only a drawn frame brings it up to date.
    auto* cargo = GameObject::Create("cargo");
    cargo->transform().SetParent(&parent->transform(), false);
    cargo->AddComponent<MeshRenderer>()->blocksCamera = false;
    auto* walker = GameObject::Create("walker");
    walker->transform().SetPosition({0, 0, 12});
    auto* walkerMesh = walker->AddComponent<MeshRenderer>();
    EXPECT_EQ(Drawn(), 2u);

    struct Step {
        const char* what;
        Vector3 parentAt, walkerAt;
        size_t drawn;
    };
    std::vector<Step> steps = {
        {"the walker goes behind the camera", {0, 0, 10}, {0, 0, -20}, 1},
        {"the truck drives far off, carrying its cargo", {500, 0, 10}, {0, 0, -20}, 0},
        {"both come back into view from other cells", {3, 0, 30}, {-4, 0, 40}, 2},
        {"both move a little within their cells", {3.5f, 0, 30}, {-4.5f, 0, 40}, 2},
    };
    auto& index = world.Service<MeshIndex>();
    for (auto& s : steps) {
        // Through a detour, with an obstacle ray between, which measures the walker and not the cargo.
        parent->transform().SetPosition(s.parentAt + Vector3(0, 0, -40));
        walker->transform().SetPosition(s.walkerAt + Vector3(0, 0, -40));
        index.Raycast({0, 0, 0}, {0, 0, 1}, 0, 100, nullptr);
        parent->transform().SetPosition(s.parentAt);
        walker->transform().SetPosition(s.walkerAt);
        EXPECT_EQ(Drawn(), s.drawn) << s.what;
    }
    // A mesh given a wider shape after it was placed: a plane reaching into view from off to the side.
    walker->transform().SetPosition({15.5f, 0, 20});
    EXPECT_EQ(Drawn(), 1u);
    walkerMesh->SetMesh(PrimitiveType::Plane);
    EXPECT_EQ(Drawn(), 2u);

    DestroyImmediate(cargo);
    EXPECT_EQ(Drawn(), 1u);
    DestroyImmediate(walker);
    EXPECT_EQ(Drawn(), 0u);
    EXPECT_EQ(world.Service<MeshIndex>().size(), 0u);
}

}  // namespace
