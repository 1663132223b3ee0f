/*
 * Assembles the shop during module installation: it declares the two purchase signals, sets up the
 * shared asset cache, binds the storage and the shop, then loads the items and currencies from
 * their folders and binds each of them.
 */
#include "game/economy/shop/ShopInstaller.h"

#include "engine/di/SignalBus.h"
#include "game/economy/shop/Currency.h"
#include "game/economy/shop/ResourcesSearcher.h"
#include "game/economy/shop/Shop.h"
#include "game/economy/shop/ShopItem.h"
#include "game/economy/shop/ShopItemsStorage.h"
#include "game/economy/shop/ShopPath.h"
#include "game/economy/shop/ShopSignals.h"
#include "game/foundation/modules/ModuleOrder.h"

namespace game {

void ShopInstaller::InstallBindings() {
    auto& c = container();
    auto& bus = c.Resolve<engine::di::SignalBus>();
    bus.DeclareSignal<ItemBoughtSucceeded>();
    bus.DeclareSignal<ItemBoughtFailed>();

    auto& assets = InstallShopAssets(c);
    // Made at start, so a data error among the items is reported then.
    c.Bind<ShopItemsStorage>().AsSingle().NonLazy();
    c.Bind<IShop>().To<Shop>().AsSingle();

    for (auto& item : ResourcesSearcher<ShopItem>(assets, ShopPath::Items).Find())
        c.BindInterfacesTo<ShopItem, engine::di::ITickable, engine::di::IInitializable, engine::di::IDisposable>()
            .FromInstance(item);
    // Currencies the items already referenced come out of the cache here, so the object bound is
    // the one their pricings point to.
    for (auto& currency : ResourcesSearcher<Currency>(assets, ShopPath::Currencies).Find())
        assets.BindAsOwnClass(c, currency);
}

static const ModuleRegistration<ShopInstaller> STOREYLINE_UNIQUE_NAME(registration)(ModuleOrder::Shop, "ShopInstaller");

}  // namespace game
