/*
 * Registers an installer under the Systems place of the module order. It binds player leveling,
 * permanent boosters and drops into one container, then ties the PlayerLevelUp signal to a window
 * command. No window opens during installation; the command runs later, when the signal fires.
 */
#include "game/foundation/flow/SystemsInstaller.h"

#include "game/economy/boosters/PermanentBoostersBindings.h"
#include "game/economy/drops/DropSystemBindings.h"
#include "game/economy/leveling/IPlayerLevelingSystem.h"
#include "game/economy/leveling/PlayerLevelingBindings.h"
#include "game/foundation/commands/CommandChain.h"
#include "game/foundation/modules/ModuleOrder.h"
#include "game/ui/gamewindows/PermanentBoostersWindow.h"
#include "game/ui/windows/WindowCommands.h"

namespace game {

static const ModuleRegistration<SystemsInstaller> registration(ModuleOrder::Systems, "SystemsInstaller");

void SystemsInstaller::InstallBindings() {
    auto& c = container();
    BindPlayerLeveling(c);
    BindPermanentBoosters(c);
    BindDropSystem(c);
    // Every level-up offers a permanent booster, one window after another.
    BindSignalToCommand<PlayerLevelUp>(c).To<CreateQueuedWindowCommand<PermanentBoostersWindow>>();
}

}  // namespace game
