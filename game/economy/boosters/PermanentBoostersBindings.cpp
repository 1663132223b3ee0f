/*
 * Binds the booster system and its checker as single instances and declares the two signals. The
 * system's constructor resolves the saver, which the second function binds, so both must have run
 * before the system is first resolved.
 */
#include "game/economy/boosters/PermanentBoostersBindings.h"

#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "game/economy/boosters/PermanentBoostersSystem.h"
#include "game/foundation/app/BinderExtensions.h"

namespace game {

void BindPermanentBoosters(engine::di::Container& c) {
    c.BindInterfacesTo<PermanentBoostersSystem, IPermanentBoostersSystem>().AsSingle();
    c.Bind<IPermanentBoostersAccessibilityChecker>().To<PermanentBoostersAccessibilityChecker>().AsSingle();
    // Resolved on the spot, so the bus must already be bound.
    auto& bus = c.Resolve<engine::di::SignalBus>();
    bus.DeclareSignal<PermanentBoosterDropped>();
    bus.DeclareSignal<PermanentBoosterSelected>();
}

void BindPermanentBoostersSaver(engine::di::Container& c) {
    c.BindInterfacesAndSelfTo<PermanentBoostersSaver>().AsSingle();
}

}  // namespace game
