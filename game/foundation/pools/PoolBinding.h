#pragma once

#include "engine/di/Container.h"
#include "engine/di/Factory.h"
#include "game/foundation/app/BinderExtensions.h"
#include "game/foundation/pools/UniversalPool.h"

namespace game {

inline constexpr const char* kPoolSettingsFolder = "Settings/Game/Pools";

// Binds one pool family the way the pools module does: its settings asset from "Settings/Game/Pools"
// (under the settings class name), its factory as the factory of the family's id, and the family under
// IUniversalPool and itself.
template <class TPool, class TFactory>
void BindUniversalPool(engine::di::Container& container) {
    using Settings = typename TPool::SettingsType;
    using FactoryContract = typename TPool::FactoryType;
    FromResourceSettings<Settings>(container, kPoolSettingsFolder);
    container.Bind<FactoryContract, TFactory>().template To<TFactory>().AsSingle();
    container.BindInterfacesAndSelfTo<TPool, IUniversalPool>().AsSingle();
}

}  // namespace game
