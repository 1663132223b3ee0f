/*
 * Builds pads and carrying units in code and drives them frame by frame, so that a test decides
 * when a unit enters or leaves a zone and how long it stays. SetUp creates the level object that
 * Pad and Unit hang their objects on. Enter and Leave call a zone's trigger callbacks directly,
 * while Run and Frames move the world and the timers on together by kDt.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "game/foundation/timers/TimerDispatcher.h"
#include "game/residents/activity/ProductStack.h"
#include "game/unit/stack/StackProduct.h"
#include "game/unit/stack/UnitStackHolder.h"

#include <gtest/gtest.h>

#include <string>

namespace productstest {

using game::ProductTypeEnum;

// Pads and units built in code in a stepped world; units meet pads by their trigger callbacks, as the
// physics would call them.
class ProductsFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 0.02f;

    void SetUp() override {
        engine::Resources::SetRoot(STOREYLINE_RESOURCES_DIR);
        level = engine::GameObject::Create("Level");
    }

    game::ProductStack* Pad(const char* name, int slots, bool giver, ProductTypeEnum kind = ProductTypeEnum::Lemonade,
                            float takeTimeLimit = 0.5f) {
        auto* go = engine::GameObject::Create(name, &level->transform());
        go->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
        auto* zone = engine::GameObject::Create("Zone", &go->transform());
        auto* pad = go->AddComponent<game::ProductStack>();
        pad->giver = giver;
        pad->productType = kind;
        pad->takeTimeLimit = takeTimeLimit;
        pad->activeZone = zone;
        for (int s = 0; s < slots; ++s)
            pad->stackobject.emplace_back(engine::GameObject::Create("slot" + std::to_string(s), &go->transform()));
        // Called by hand only after the fields and slots are filled, so that it finds them
        // complete.
        pad->Awake();
        return pad;
    }
    game::UnitStackHolder* Unit(const char* name, int carried = 0, ProductTypeEnum kind = ProductTypeEnum::Lemonade,
                                int maxCount = 3) {
        auto* go = engine::GameObject::Create(name, &level->transform());
        go->AddComponent<engine::BoxCollider>();
        auto* holder = go->AddComponent<game::UnitStackHolder>();
        holder->MaxCount = maxCount;
        // Three slots are built whatever maxCount is, at heights 1.0, 1.3 and 1.6, each hidden
        // until used.
        for (int s = 0; s < 3; ++s) {
            auto* slot = engine::GameObject::Create("carried" + std::to_string(s), &go->transform());
            slot->transform().SetLocalPosition({0, 1.0f + 0.3f * static_cast<float>(s), 0});
            auto* product = slot->AddComponent<game::StackProduct>();
            product->unitStackHolder = holder;
            slot->SetActive(false);
            holder->StackObject.emplace_back(product);
        }
        // Loading goes through Add, so the holder keeps its own count; the null means the products
        // came from no pad.
        for (int i = 0; i < carried; ++i) holder->Add(kind, nullptr);
        return holder;
    }
    // The result is dereferenced unchecked, so the object must carry a collider, as those from Pad
    // and Unit do.
    static engine::Collider& ColliderOf(engine::Component& c) { return *c.gameObject().GetComponent<engine::Collider>(); }
    static void Enter(engine::Component& zone, engine::Component& unit) { zone.OnTriggerEnter(ColliderOf(unit)); }
    static void Leave(engine::Component& zone, engine::Component& unit) { zone.OnTriggerExit(ColliderOf(unit)); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            world.Step(kDt);
            timers.Tick(kDt, kDt);
        }
    }
    // The added half rounds to the nearest frame: 1.5 s gives 75, and a quotient just under a
    // whole number does not lose a frame.
    void Run(float seconds) { Frames(static_cast<int>(seconds / kDt + 0.5f)); }

    engine::World world;
    // The game's timers, ticked after each frame as the container would.
    game::TimerDispatcher timers;
    engine::GameObject* level = nullptr;
};

}  // namespace productstest
