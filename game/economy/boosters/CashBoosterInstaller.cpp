/*
 * Binds CashBooster as a single instance in the container, so those who resolve it there share one
 * boost.
 */
#include "game/economy/boosters/CashBoosterInstaller.h"

#include "game/economy/boosters/CashBooster.h"
#include "game/foundation/modules/ModuleOrder.h"

namespace game {

static const ModuleRegistration<CashBoosterInstaller> STOREYLINE_UNIQUE_NAME(registration)(ModuleOrder::CashBooster, "CashBoosterInstaller");

void CashBoosterInstaller::InstallBindings() { container().Bind<CashBooster>().AsSingle(); }

}  // namespace game
