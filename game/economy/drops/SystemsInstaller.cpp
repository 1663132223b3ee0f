/*
 * Registers an installer that wires the drop system into the container. It declares the signal and
 * registers both settings assets, then binds the animations and the system with factories that
 * resolve their dependencies from the container. The signal bus is resolved right away, so it has
 * to be bound before this installer runs.
 */
#include "game/economy/drops/SystemsInstaller.h"

#include "engine/di/SignalBus.h"
#include "game/economy/drops/DropSystem.h"
#include "game/economy/pickups/CollectablesPool.h"
#include "game/foundation/app/BinderExtensions.h"
#include "game/foundation/commands/Provider.h"
#include "game/foundation/levels/LevelInstanceParent.h"
#include "game/foundation/modules/ModuleOrder.h"
#include "game/foundation/values/CoroutineProvider.h"

namespace game {

// Constructed during static initialization, which enters the installer under the Systems order
// without any explicit call.
static const ModuleRegistration<SystemsInstaller> registration(ModuleOrder::Systems, "SystemsInstaller");

void SystemsInstaller::InstallBindings() {
    auto& c = container();
    c.Resolve<engine::di::SignalBus>().DeclareSignal<DropSourceInvoked>();
    // The settings installer is not built yet; these assets come with the services that read them.
    FromResourceSettings<DropSettings>(c, "Settings/Game");
    FromResourceSettings<DropAnimationsSettings>(c, "Settings/Game");
    c.Bind<DropAnimations>()
        .FromMethod([](engine::di::Container& cc) {
            return std::make_shared<DropAnimations>(cc.Resolve<DropAnimationsSettings>());
        })
        .AsSingle();
    // The class and both interfaces share one instance, so the object that Initialize subscribes
    // to the signal is the one IDropSystem users call.
    c.BindInterfacesAndSelfTo<DropSystem, IDropSystem, engine::di::IInitializable>()
        .FromMethod([](engine::di::Container& cc) {
            // DropSystem stores these as references, so each must outlive it.
            return std::make_shared<DropSystem>(cc.Resolve<engine::di::SignalBus>(), cc.Resolve<DropSettings>(),
                                                cc.Resolve<CollectablesPool>(), cc.Resolve<DropAnimations>(),
                                                cc.Resolve<IProvider<LevelInstanceParent>>(),
                                                cc.Resolve<ICoroutineProvider>());
        })
        .AsSingle();
}

}  // namespace game
