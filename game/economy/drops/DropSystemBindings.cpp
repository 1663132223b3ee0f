#include "game/economy/drops/DropSystemBindings.h"

#include "engine/di/SignalBus.h"
#include "game/economy/drops/DropSystem.h"
#include "game/foundation/app/BinderExtensions.h"

namespace game {

void BindDropSystem(engine::di::Container& c) {
    c.Resolve<engine::di::SignalBus>().DeclareSignal<DropSourceInvoked>();
    // The settings installer is not built yet; these assets come with the services that read them.
    FromResourceSettings<DropSettings>(c, "Settings/Game");
    FromResourceSettings<DropAnimationsSettings>(c, "Settings/Game");
    c.Bind<DropAnimations>()
        .FromMethod([](engine::di::Container& cc) {
            return std::make_shared<DropAnimations>(cc.Resolve<DropAnimationsSettings>());
        })
        .AsSingle();
    c.BindInterfacesAndSelfTo<DropSystem, IDropSystem, engine::di::IInitializable>()
        .FromMethod([](engine::di::Container& cc) { return std::make_shared<DropSystem>(cc); })
        .AsSingle();
}

}  // namespace game
