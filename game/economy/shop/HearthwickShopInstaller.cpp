/*
 * Fills the container with the shop's signals, wallets, buyers and offer rotations.
 * InstallBindings declares the signals on a bus that must already be bound, then binds wallets and
 * buyers, then installs the assets from which both offer storages are built. BindOffers repeats
 * the same wiring for each storage type, so the two rotations differ only in that type and their
 * settings path.
 */
#include "game/economy/shop/HearthwickShopInstaller.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "game/economy/shop/AdCurrencyBuyer.h"
#include "game/economy/shop/FreeCurrencyBuyer.h"
#include "game/economy/shop/GemsCurrencyBuyer.h"
#include "game/economy/shop/HearthwickShopSignals.h"
#include "game/economy/shop/ShopOfferSystem.h"
#include "game/economy/wallets/InGameCurrencyWallet.h"
#include "game/foundation/modules/ModuleOrder.h"

namespace game {

namespace {

template <class Storage>
void BindOffers(engine::di::Container& c, ShopAssets& assets, const std::string& settingsPath) {
    auto storage = std::make_shared<Storage>(assets);
    auto loaded = engine::Resources::Load<ShopOfferSettings<Storage>>(settingsPath);
    if (!loaded) engine::Log::Error("{}: the offer rotation uses its default delays", settingsPath);
    // The container gets its own copy of the loaded settings, or a default-built one, so the
    // rotation has settings even when the load fails.
    c.BindInstance(loaded ? std::make_shared<ShopOfferSettings<Storage>>(*loaded)
                          : std::make_shared<ShopOfferSettings<Storage>>());
    // Binds the offers the storage already holds instead of letting the container create new ones.
    for (auto& offer : storage->Offers)
        c.BindInterfacesTo<ShopItemsOffer, engine::di::IInitializable, engine::di::IDisposable>().FromInstance(offer);
    c.BindInstance(storage);
    // The storage type is part of the bound types, which keeps the two rotations' systems and
    // settings apart.
    c.BindInterfacesTo<ShopOfferSystem<Storage>, IShopOfferSystem<Storage>>().AsSingle();
}

}  // namespace

void HearthwickShopInstaller::InstallBindings() {
    auto& c = container();
    auto& bus = c.Resolve<engine::di::SignalBus>();
    bus.DeclareSignal<SwitchToShop>();
    bus.DeclareSignal<ShowItemOffer>();
    bus.DeclareSignal<NotEnoughCurrencyForItem>();
    bus.DeclareSignal<ShopWindowOpened>();
    bus.DeclareSignal<OfferWindowOpened>();
    bus.DeclareSignal<ShopItemBoughtSucceeded>();
    bus.DeclareSignal<OfferItemBoughtSucceeded>();
    bus.DeclareSignal<NotEnoughGems>();

    c.BindInterfacesAndSelfTo<GemsWallet, IInGameCurrencyWallet<GemsCurrency>>().AsSingle();
    c.BindInterfacesAndSelfTo<MoneyWallet, IInGameCurrencyWallet<MoneyCurrency>>().AsSingle();
    c.BindInterfacesAndSelfTo<KeysWallet, IInGameCurrencyWallet<KeysCurrency>>().AsSingle();
    c.BindInterfacesTo<AdCurrencyBuyer, IBuyer>().AsSingle();
    c.BindInterfacesTo<GemsCurrencyBuyer, IBuyer>().AsSingle();
    c.BindInterfacesTo<FreeCurrencyBuyer, IBuyer>().AsSingle();

    // Has to come before BindOffers, since each storage is constructed from these assets.
    auto& assets = InstallShopAssets(c);
    BindOffers<OrdinaryShopOffersStorage>(c, assets, "Shop/Offers/OrdinaryOfferSettings");
    BindOffers<NoAdsShopOffersStorage>(c, assets, "Shop/Offers/NoAdsOfferSettings");
}

static const ModuleRegistration<HearthwickShopInstaller> STOREYLINE_UNIQUE_NAME(registration)(ModuleOrder::HearthwickShop,
                                                                      "HearthwickShopInstaller");

}  // namespace game
