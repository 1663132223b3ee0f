#include "game/economy/shop/HearthwickShopInstaller.h"

#include "engine/di/Container.h"
#include "game/economy/wallets/InGameCurrencyWallet.h"
#include "game/foundation/modules/ModuleOrder.h"

namespace game {

void HearthwickShopInstaller::InstallBindings() {
    auto& c = container();
    c.BindInterfacesAndSelfTo<GemsWallet, IInGameCurrencyWallet<GemsCurrency>>().AsSingle();
    c.BindInterfacesAndSelfTo<MoneyWallet, IInGameCurrencyWallet<MoneyCurrency>>().AsSingle();
    c.BindInterfacesAndSelfTo<KeysWallet, IInGameCurrencyWallet<KeysCurrency>>().AsSingle();
}

static const ModuleRegistration<HearthwickShopInstaller> registration(ModuleOrder::HearthwickShop,
                                                                      "HearthwickShopInstaller");

}  // namespace game
