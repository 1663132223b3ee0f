#include "game/ui/windows/UIInstaller.h"

#include "game/foundation/modules/ModuleOrder.h"
#include "game/ui/animations/UIAnimations.h"
#include "game/ui/gamewindows/FloorDesignViewsFactory.h"
#include "game/ui/gamewindows/WindowViewsBindings.h"
#include "game/ui/windows/WindowFrameworkBindings.h"

namespace game {

void UIInstaller::InstallBindings() { BindWindowFactory(container()); }

void GameUIInstaller::InstallBindings() {
    BindQueuedWindowFactory(container());
    BindQueuedWindowDebug(container());
    container().Bind<UIAnimations>().AsSingle();
    // The factories module binds the choice windows' views factories; a game put together without it
    // still opens those windows.
    if (!container().HasBinding<FloorDesignViewsFactory>()) BindWindowViewsFactories(container());
}

static const ModuleRegistration<UIInstaller> registration(ModuleOrder::WindowsUI, "UIInstaller");
static const ModuleRegistration<GameUIInstaller> gameRegistration(ModuleOrder::GameUI, "GameUIInstaller");

}  // namespace game
