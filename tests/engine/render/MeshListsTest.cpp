#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/DrawLists.h"

#include <gtest/gtest.h>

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

TEST_F(MeshLists, HoldEnabledRenderersOnActiveObjectsInCreationOrder) {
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
    EXPECT_EQ(cubes[0], 0.0f);
    EXPECT_EQ(cubes[kFloatsPerInstance], 3.0f);
}

}  // namespace
