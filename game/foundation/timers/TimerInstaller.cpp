/*
 * Binds a single TimerDispatcher under its own type and both of its interfaces, and registers the
 * installer at static initialization with ModuleOrder::Timer.
 */
#include "game/foundation/timers/TimerInstaller.h"

#include "game/foundation/modules/ModuleOrder.h"
#include "game/foundation/timers/TimerDispatcher.h"

namespace game {

void TimerInstaller::InstallBindings() {
    container().BindInterfacesAndSelfTo<TimerDispatcher, ITimerDispatcher, engine::di::ITickable>().AsSingle();
}

static const ModuleRegistration<TimerInstaller> STOREYLINE_UNIQUE_NAME(registration)(ModuleOrder::Timer, "TimerInstaller");

}  // namespace game
