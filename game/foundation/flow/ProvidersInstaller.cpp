/*
 * Registers an installer under the Providers place of the module order; it adds the money case and
 * construction offer bindings to the module's container.
 */
#include "game/foundation/flow/ProvidersInstaller.h"

#include "game/construction/offers/OfferBindings.h"
#include "game/economy/moneycase/MoneyCaseBindings.h"
#include "game/foundation/modules/ModuleOrder.h"

namespace game {

static const ModuleRegistration<ProvidersInstaller> registration(ModuleOrder::Providers, "ProvidersInstaller");

void ProvidersInstaller::InstallBindings() {
    BindMoneyCase(container());
    BindConstructionOffers(container());
}

}  // namespace game
