/*
 * Gives pick-up tests a world and a container bound like the game's, with helpers that spawn
 * through the pool, count its objects and move time on in fixed steps. The constructor only binds.
 * A test or a derived fixture adds its own bindings and then calls StartContainer, after which the
 * helpers resolve the pool from the container.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/modules/ConstructionInstallers.h"
#include "game/economy/pickups/CollectablesPool.h"
#include "game/modules/SettingsInstaller.h"
#include "game/foundation/pools/PoolsInstaller.h"

#include <gtest/gtest.h>

namespace economytest {

// A headless world with the pools and animations modules bound from the shipped settings, as the game
// binds them.
class PickupsFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 0.02f;

    PickupsFixture() {
        engine::Resources::SetRoot(STOREYLINE_RESOURCES_DIR);
        game::SettingsInstaller().Install(container);
        game::PoolsInstaller().Install(container);
        game::AnimationsInstaller().Install(container);
    }
    // Kept out of the constructor so that a derived fixture can bind more before the start. The
    // default injector is cleared last, so the start leaves none set behind it.
    void StartContainer() {
        container.Start();
        engine::SetDefaultInjector(nullptr);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kDt);
    }
    // Runs one frame more than the truncated quotient, so rounding cannot cut the time short: 1
    // second gives 50 + 1 = 51 frames, and 0 still gives one.
    void Seconds(float s) { Frames(static_cast<int>(s / kDt) + 1); }

    game::CollectablesPool& pool() { return container.Resolve<game::CollectablesPool>(); }
    // Returns -1 when the type has no pool, which keeps that case apart from a pool with nothing
    // active, 0.
    int Out(game::DropType type) {
        auto* p = pool().Find(game::CollectableId::Of(type));
        return p ? p->NumActive() : -1;
    }
    int Free(game::DropType type) {
        auto* p = pool().Find(game::CollectableId::Of(type));
        return p ? p->NumInactive() : -1;
    }
    game::Collectable* Spawn(game::DropType type, engine::Vector3 at = {0, 0, 0}, engine::Transform* parent = nullptr) {
        game::CollectableReinitializingInfo info;
        info.Parent = parent;
        info.Position = at;
        return pool().Spawn(type, info);
    }

    engine::World world;
    // Takes the world's address, so it is declared after the world and destroyed before it.
    engine::di::Container container{&world};
};

// A unit collecting pick-ups, as the unit's collecting component offers itself to them.
struct FakeCollector : game::ICollector {
    // Stands at x = 3, away from the origin where Spawn puts a pick-up by default.
    explicit FakeCollector(bool player) : player(player) {
        object = engine::GameObject::Create(player ? "Player" : "Bot");
        object->transform().SetPosition({3, 0, 0});
    }
    engine::Transform& CollectorTransform() const override { return object->transform(); }
    bool IsPlayerCollecting() const override { return player; }
    engine::GameObject* object;
    bool player;
};

}  // namespace economytest
