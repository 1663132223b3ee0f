#include "fuzz/Targets.h"

#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "game/activities/common/ActivitiesPool.h"
#include "game/residents/resident/EmotionPool.h"

namespace fuzz {

namespace {

// Every listed id is refilled, spawned past what is free and used up; each must end back in its pool.
template <class TPool, class TFactory>
void Run(engine::World& world, typename TPool::SettingsType& settings, void (*useUp)(typename TPool::PoolableType&)) {
    engine::di::Container container{&world};
    container.BindInstance(settings);
    container.template Bind<typename TPool::FactoryType>().template To<TFactory>().AsSingle();
    container.template BindInterfacesAndSelfTo<TPool, game::IUniversalPool>().AsSingle();
    container.Start();
    auto& pool = container.template Resolve<TPool>();
    pool.RefillAll();
    for (const auto& entry : settings.settings) {
        auto* idPool = pool.Find(entry.id);
        Check(idPool != nullptr, "every listed id has a pool");
        for (int i = 0; i < entry.memoryPoolSettings.InitialSize + 1; ++i) {
            auto* item = pool.Spawn(entry.id, {});
            if (!item) break;  // a broken template has been reported
            useUp(*item);
        }
        Check(idPool->NumActive() == 0, "every used-up object is back in its pool");
    }
    pool.ClearAll();
    world.Step(0.02f);
}

template <class TPool, class TFactory>
void Exercise(typename TPool::SettingsType settings, void (*useUp)(typename TPool::PoolableType&)) {
    // A refill makes as many objects as it is asked for; a huge size is a request, not a fault.
    for (const auto& entry : settings.settings)
        if (entry.memoryPoolSettings.InitialSize > 200) return;
    engine::World world;
    // The game binds every service its templates ask for; this container binds the pool's only, so a
    // shipped template of some other kind may ask in vain, which is not what is looked for here.
    try {
        Run<TPool, TFactory>(world, settings, useUp);
    } catch (const engine::di::BindingError&) {
    }
}

}  // namespace

int ActivityPoolsSettingsLoad(const uint8_t* data, size_t size) {
    QuietLog();
    {
        ResourceOverride file("Settings/Game/Pools/ActivitiesPoolSettings.json", data, size);
        if (auto s = engine::Resources::Load<game::ActivitiesPoolSettings>("Settings/Game/Pools/ActivitiesPoolSettings"))
            Exercise<game::ActivitiesPool, game::ActivitiesPoolableFactory>(*s,
                                                                             [](game::ActivityPoolable& o) { o.Utilize(); });
    }
    {
        ResourceOverride file("Settings/Game/Pools/EmotionPoolSettings.json", data, size);
        if (auto s = engine::Resources::Load<game::EmotionPoolSettings>("Settings/Game/Pools/EmotionPoolSettings"))
            Exercise<game::EmotionPool, game::EmotionFactory>(*s, [](game::EmotionEmoji& o) { o.Utilize(); });
    }
    return 0;
}

}  // namespace fuzz
