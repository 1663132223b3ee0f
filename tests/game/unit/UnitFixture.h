#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/unit/movement/UnitMovement.h"

#include <gtest/gtest.h>

namespace unittest {

// A headless world stepped at the fixed delta, with a walking unit built in code.
class UnitFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 0.02f;

    UnitFixture() { engine::Resources::SetRoot(STOREYLINE_RESOURCES_DIR); }

    engine::PhysicsWorld& physics() { return world.Service<engine::PhysicsWorld>(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kDt);
    }
    engine::GameObject* Ground() {
        auto* go = engine::GameObject::Create("ground");
        go->transform().SetPosition({0, -0.5f, 0});
        go->AddComponent<engine::BoxCollider>()->SetSize({200, 1, 200});
        return go;
    }
    // Standing on a ground at y = 0 when one exists: the capsule's centre is at its half height.
    game::UnitMovement* MakeUnit(engine::Vector3 at = {0, 1.0f, 0}, float speed = 4) {
        unit = engine::GameObject::Create("unit");
        unit->transform().SetPosition(at);
        unit->AddComponent<engine::CharacterController>();
        auto* m = unit->AddComponent<game::UnitMovement>();
        m->Speed = m->InitialSpeed = speed;
        m->smoothness = 0.1f;
        return m;
    }

    engine::World world;
    engine::GameObject* unit = nullptr;
};

}  // namespace unittest
