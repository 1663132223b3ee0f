#pragma once

#include "engine/di/Container.h"
#include "game/foundation/modules/ModuleInstaller.h"
#include "game/foundation/pools/PoolBinding.h"

#include <functional>
#include <string>
#include <vector>

namespace game {

// Where each pool family is bound by the pools module; the level-reset commands clear and refill the
// families in this order.
namespace PoolFamilyOrder {
inline constexpr int CollectableTexts = 0;
inline constexpr int Particles = 1;
inline constexpr int Collectables = 2;
inline constexpr int Activities = 3;
inline constexpr int Emotions = 4;
}  // namespace PoolFamilyOrder

// The pool families are defined by later subsystems; each adds its binding here from its own source
// file, so the pools module binds them all without depending on them:
//   static const game::PoolFamilyRegistration<EmotionPool, EmotionFactory> pool(PoolFamilyOrder::Emotions,
//   "EmotionPool");
struct PoolFamilyEntry {
    int order;
    std::string name;
    std::function<void(engine::di::Container&)> bind;
};

class PoolFamilyRegistry {
public:
    static void Add(PoolFamilyEntry entry);
    // By order; equal orders in the order added.
    static std::vector<PoolFamilyEntry> All();
};

template <class TPool, class TFactory>
struct PoolFamilyRegistration {
    PoolFamilyRegistration(int order, std::string name) {
        PoolFamilyRegistry::Add(
            {order, std::move(name), [](engine::di::Container& c) { BindUniversalPool<TPool, TFactory>(c); }});
    }
};

// Binds every registered pool family (and any other pool registered with a binding of its own).
class PoolsInstaller : public ModuleInstaller {
public:
    void InstallBindings() override;
};

}  // namespace game
