#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshLink.h"
#include "engine/nav/NavMeshLinkMover.h"
#include "engine/nav/NavMeshModifier.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/physics/BoxCollider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nav_test {

using namespace engine;

// A headless world with one surface; geometry is boxes under it, built on the first frame.
class NavTest : public ::testing::Test {
protected:
    static constexpr float kDt = 0.02f;

    NavTest() {
        Resources::SetRoot(STOREYLINE_RESOURCES_DIR);
        area = GameObject::Create("Area");
        surface = area->AddComponent<NavMeshSurface>();
    }

    NavMeshWorld& nav() { return world.Service<NavMeshWorld>(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kDt);
    }
    // Frames until every marked tile is rebuilt (a frame rebuilds a share); how many it took.
    int UntilRebuilt(int limit = 200) {
        int n = 0;
        for (; n < limit && nav().hasDirtyTiles(); ++n) world.Step(kDt);
        return n;
    }

    // A box whose top is at y = top, marked with an area (walkable unless told).
    GameObject* Block(const std::string& name, Vector3 center, Vector3 size, int areaType = kNavMeshWalkableArea) {
        auto* go = GameObject::Create(name, &area->transform());
        go->transform().SetPosition(center);
        go->AddComponent<BoxCollider>()->SetSize(size);
        go->AddComponent<NavMeshModifier>()->area = areaType;
        return go;
    }
    GameObject* Ground(Vector3 center, Vector3 extent) {
        return Block("ground", center - Vector3(0, 0.1f, 0), {extent.x, 0.2f, extent.z});
    }
    NavMeshAgent* Agent(Vector3 pos, const std::string& name = "agent") {
        auto* go = GameObject::Create(name);
        go->transform().SetPosition(pos);
        auto* a = go->AddComponent<NavMeshAgent>();
        a->radius = 0.4f;
        a->speed = 4;
        a->acceleration = 20;
        return a;
    }
    static float Length(const std::vector<Vector3>& path) {
        float sum = 0;
        for (size_t i = 1; i < path.size(); ++i) sum += glm::distance(path[i - 1], path[i]);
        return sum;
    }
    static float Flat(Vector3 a, Vector3 b) { return glm::distance(Vector2(a.x, a.z), Vector2(b.x, b.z)); }

    World world;
    GameObject* area = nullptr;
    NavMeshSurface* surface = nullptr;
};

}  // namespace nav_test
