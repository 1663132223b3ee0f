#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace physics_test {

using namespace engine;

// A headless world stepped one fixed step per frame; step() counts the steps run.
class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() { Resources::SetRoot(STOREYLINE_RESOURCES_DIR); }

    PhysicsWorld& physics() { return world.Service<PhysicsWorld>(); }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) {
            ++step;
            world.Step(world.fixedDeltaTime());
        }
    }

    GameObject* Box(const std::string& name, Vector3 pos, Vector3 size, bool trigger = false) {
        auto* go = GameObject::Create(name);
        go->transform().SetPosition(pos);
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return go;
    }

    World world;
    int step = 0;
};

// Writes every trigger and collision callback its object gets, with the step it came in.
struct Recorder : Component {
    std::vector<std::string>* log = nullptr;
    const int* step = nullptr;
    void Write(const char* what, const Collider& other) {
        log->push_back(fmt::format("{} {} {} {}", *step, gameObject().name(), what, other.gameObject().name()));
    }
    void OnTriggerEnter(Collider& c) override { Write("enter", c); }
    void OnTriggerExit(Collider& c) override { Write("exit", c); }
    void OnCollisionEnter(const Collision& c) override { Write("hit", *c.collider); }
};

// Moves its controller by a fixed displacement every fixed step.
struct Walker : Component {
    Vector3 perStep{0, 0, 0};
    void FixedUpdate() override {
        if (auto* cc = gameObject().GetComponent<CharacterController>()) cc->Move(perStep);
    }
};

}  // namespace physics_test
