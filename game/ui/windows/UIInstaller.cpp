/*
 * Defines and registers two modules: UIInstaller binds the window factory, GameUIInstaller binds
 * the window queue, its debug settings and a single UIAnimations.
 */
#include "game/ui/windows/UIInstaller.h"

#include "game/foundation/modules/ModuleOrder.h"
#include "game/ui/animations/UIAnimations.h"
#include "game/ui/windows/WindowFrameworkBindings.h"

namespace game {

void UIInstaller::InstallBindings() { BindWindowFactory(container()); }

void GameUIInstaller::InstallBindings() {
    BindQueuedWindowFactory(container());
    BindQueuedWindowDebug(container());
    container().Bind<UIAnimations>().AsSingle();
}

// Constructed during static initialization, these register each installer with its ModuleOrder
// value.
static const ModuleRegistration<UIInstaller> STOREYLINE_UNIQUE_NAME(registration)(ModuleOrder::WindowsUI, "UIInstaller");
static const ModuleRegistration<GameUIInstaller> STOREYLINE_UNIQUE_NAME(gameRegistration)(ModuleOrder::GameUI, "GameUIInstaller");

}  // namespace game
