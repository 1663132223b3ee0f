/*
 * Adds the activity sites' factory and garbage animations to a dependency container and declares
 * their signals on a bus. The functions share no state; each works only on the container or bus it
 * is given. Signals are declared by type alone, with no name or id beside it.
 */
#include "game/activities/ActivityBindings.h"

#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "game/activities/ActivitySignals.h"
#include "game/activities/garbage/GarbageAnimations.h"
#include "game/activities/pool/SwimmingCircleFactory.h"
#include "game/animations/BaseAnimations.h"

#include <memory>

namespace game {

void BindSwimmingCircleFactory(engine::di::Container& c) {
    // AsSingle makes the interface and the class lead to one shared factory.
    c.BindInterfacesAndSelfTo<SwimmingCircleFactory, ISwimmingCircleFactory>().AsSingle();
}

void BindGarbageAnimations(engine::di::Container& c) {
    c.Bind<GarbageAnimations>()
        .FromMethod([](engine::di::Container& cc) {
            // Both dependencies are resolved when the container runs this function, not when the
            // binding is made, so they may be bound after this call.
            return std::make_shared<GarbageAnimations>(cc.Resolve<BaseAnimations>(),
                                                       cc.Resolve<GarbageAnimationsSettings>());
        })
        .AsSingle();
}

void DeclareParkingLotSignals(engine::di::SignalBus& bus) {
    bus.DeclareSignal<ChargingFinished>();
    bus.DeclareSignal<ChargingStarted>();
}

void DeclareGolfSignals(engine::di::SignalBus& bus) {
    bus.DeclareSignal<VacuumedBall>();
    bus.DeclareSignal<GolfTrackUpdated>();
}

void DeclareSwimmingPoolSignals(engine::di::SignalBus& bus) {
    bus.DeclareSignal<SwimmingPoolUpdated>();
    bus.DeclareSignal<SwimmingCirclesCollected>();
}

}  // namespace game
