/*
 * Gives construction tests a world, a container and the services they share. The constructor loads
 * the pool settings, binds settings and services, and starts the container. A test then builds
 * objects with Instantiate, moves time on with Frames or Seconds, and reads the results through
 * the accessors. Prefabs and accessors use the same container, and each service is a single
 * instance, so a test looks at the very pool its objects draw from.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/tween/Tweens.h"
#include "game/animations/BaseAnimations.h"
#include "game/construction/animations/BuildingAnimations.h"
#include "game/animations/BuildingParticles.h"
#include "game/construction/sections/WindowSection.h"
#include "game/foundation/pools/ParticlesPool.h"
#include "game/foundation/values/CoroutineProvider.h"

#include <gtest/gtest.h>

#include <memory>

namespace constructiontest {

// A headless world with the construction services bound as the game binds them, reading the shipped
// particle pool settings and templates; the building settings hold their code defaults.
class ConstructionFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 0.02f;

    ConstructionFixture() {
        engine::Resources::SetRoot(STOREYLINE_RESOURCES_DIR);
        // The root has to be set before this load. A failed load marks the test as failed but does
        // not stop it, and the pool is then bound with default settings.
        auto loaded = engine::Resources::Load<game::ParticlesPoolSettings>("Settings/Game/Pools/ParticlesPoolSettings");
        EXPECT_TRUE(loaded);
        if (loaded) poolSettings = *loaded;
        container.BindInstance(poolSettings);
        container.BindInstance(animationSettings);
        container.BindInstance(particleSettings);
        container.BindInstance(windowSettings);
        container.Bind<game::ParticlesPool::FactoryType>().To<game::ParticlesFactory>().AsSingle();
        container.BindInterfacesAndSelfTo<game::ParticlesPool, game::IUniversalPool>().AsSingle();
        container.BindInterfacesAndSelfTo<game::CoroutineProvider, game::ICoroutineProvider>()
            .FromMethod([](engine::di::Container& c) { return c.InstantiateComponentOnNewGameObject<game::CoroutineProvider>(); })
            .AsSingle();
        container.Bind<game::BaseAnimations>()
            .FromMethod([](engine::di::Container& c) {
                return std::make_shared<game::BaseAnimations>(c.Resolve<game::ICoroutineProvider>());
            })
            .AsSingle();
        container.Bind<game::BuildingAnimations>()
            .FromMethod([this](engine::di::Container& c) {
                return std::make_shared<game::BuildingAnimations>(animationSettings, c.Resolve<game::BaseAnimations>());
            })
            .AsSingle();
        container.Bind<game::BuildingParticles>()
            .FromMethod([this](engine::di::Container& c) {
                return std::make_shared<game::BuildingParticles>(particleSettings, c.Resolve<game::ParticlesPool>());
            })
            .AsSingle();
        container.Start();
        engine::SetDefaultInjector(nullptr);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kDt);
    }
    // The division is cut to whole frames and one is added, so the time asked for is not
    // undershot: 0.05 s is 2.5 frames, cut to 2, plus 1 makes 3. Zero seconds still steps one
    // frame.
    void Seconds(float s) { Frames(static_cast<int>(s / kDt) + 1); }

    game::ParticlesPool& pool() { return container.Resolve<game::ParticlesPool>(); }
    game::BuildingAnimations& animations() { return container.Resolve<game::BuildingAnimations>(); }
    game::BaseAnimations& base() { return container.Resolve<game::BaseAnimations>(); }
    // Returns -1 when the pool knows nothing of this type, which keeps that case apart from 0, a
    // known type with none active.
    int ParticlesOut(game::ParticleType type) {
        game::ParticleId id;
        id.ParticleType = type;
        auto* p = pool().Find(id);
        return p ? p->NumActive() : -1;
    }
    // Null means either that the prefab could not be built or that its root object has no T.
    template <class T>
    T* Instantiate(const std::string& path) {
        auto* go = container.InstantiatePrefab(path);
        return go ? go->GetComponent<T>() : nullptr;
    }

    // Declared before the container, which takes its address, so the world is built first and
    // destroyed after it.
    engine::World world;
    engine::di::Container container{&world};
    game::ParticlesPoolSettings poolSettings;
    game::BuildingAnimationsSettings animationSettings;
    game::BuildingParticlesSettings particleSettings;
    game::WindowsBuildingSettings windowSettings;
};

}  // namespace constructiontest
