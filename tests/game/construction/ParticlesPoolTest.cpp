/*
 * Installs the settings and pools modules into a fresh container and follows one particle through
 * its pool: filled, spawned, returned when its effect has played out, then cleared. The pool is
 * reached in two ways, through the IUniversalPool list for refilling and clearing, and as
 * ParticlesPool for lookups and spawning. The checks hold only if both ways lead to the same pool.
 * The expected sizes come from the bound settings, so changing an initial size does not break the
 * test.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/render/ParticleSystem.h"
#include "game/foundation/pools/ParticlesPool.h"
#include "game/modules/SettingsInstaller.h"
#include "game/foundation/pools/PoolsInstaller.h"

#include <gtest/gtest.h>

namespace constructiontest {

using game::ParticleType;

game::ParticleId Id(ParticleType t) {
    game::ParticleId id;
    id.ParticleType = t;
    return id;
}

// The particle family as the pools module binds it from the shipped settings: refilled at level start,
// spawned where asked, home again when played out, emptied by the level reset.
TEST(ParticlesPoolTest, ThePoolsModuleBindsTheFamilyAndParticlesComeBackWhenPlayedOut) {
    engine::Resources::SetRoot(STOREYLINE_RESOURCES_DIR);
    engine::World world;
    engine::di::Container container{&world};
    game::SettingsInstaller().Install(container);
        game::PoolsInstaller().Install(container);
    container.Start();
    auto pools = container.ResolveAll<game::IUniversalPool>();
    ASSERT_EQ(pools.size(), 4u) << "particles, pick-ups, activity objects, emotion icons";
    auto& pool = container.Resolve<game::ParticlesPool>();
    const auto& settings = container.Resolve<game::ParticlesPoolSettings>();
    ASSERT_EQ(settings.settings.size(), 6u) << "one template per particle kind";

    // Relies on the order of the resolved list: the particle family has to come first, or the
    // counts read through pool below would not change.
    pools[0]->RefillAll();
    for (auto type : {ParticleType::WallStaging, ParticleType::FloorStaging, ParticleType::WindowStaging,
                      ParticleType::SectionCompleting, ParticleType::GroundStaging, ParticleType::ColumnCompleting}) {
        auto* p = pool.Find(Id(type));
        ASSERT_NE(p, nullptr) << engine::EnumToString(type);
        EXPECT_EQ(p->NumInactive(), settings.Find(Id(type))->memoryPoolSettings.InitialSize);
    }

    game::ParticlesReinitializingInfo info;
    info.Position = {1, 2, 3};
    // The length is 2 on purpose: the forward check below expects z = -1, so the direction must be
    // normalised on the way.
    info.LookDirection = {0, 0, -2};
    game::Particle* particle = pool.Spawn(Id(ParticleType::WallStaging), info);
    ASSERT_NE(particle, nullptr);
    EXPECT_TRUE(particle->gameObject().activeInHierarchy());
    EXPECT_EQ(particle->transform().position(), (engine::Vector3{1, 2, 3}));
    EXPECT_NEAR(particle->transform().forward().z, -1, 1e-5f);
    EXPECT_TRUE(particle->Renderer()->isPlaying());
    auto* walls = pool.Find(Id(ParticleType::WallStaging));
    EXPECT_EQ(walls->NumActive(), 1);
    // 100 steps of 0.02 s make 2 s of game time, enough for the effect to end and the particle to
    // go home.
    for (int i = 0; i < 100; ++i) world.Step(0.02f);
    EXPECT_EQ(walls->NumActive(), 0);
    // The pointer is still good here because a returned particle is switched off and kept, not
    // destroyed.
    EXPECT_FALSE(particle->gameObject().activeSelf());

    pools[0]->ClearAll();
    EXPECT_EQ(walls->NumInactive(), 0);
    // ErrorCount is a running total, so the check compares it with the value taken just before the
    // failing spawn.
    const int errors = engine::Log::ErrorCount();
    EXPECT_EQ(pool.Spawn(Id(ParticleType::None), info), nullptr) << "an unlisted kind spawns nothing";
    EXPECT_EQ(engine::Log::ErrorCount(), errors + 1);
}

}  // namespace constructiontest
