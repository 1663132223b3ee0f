/*
 * Runs the whole shop with the input used as the stored text of two items and as the asset of one.
 * ShopLoad starts the container, announces the game scene, grants gems and buys every item three
 * times. Once the container is disposed, each item's stored text must be an array with one entry
 * per pricing.
 */
#include "fuzz/Targets.h"

#include "engine/core/Files.h"
#include "engine/core/Prefs.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "game/economy/boosters/CashBoosterInstaller.h"
#include "game/economy/shop/HearthwickShopInstaller.h"
#include "game/economy/shop/Shop.h"
#include "game/economy/shop/ShopInstaller.h"
#include "game/economy/shop/ShopItem.h"
#include "game/economy/shop/ShopItemsStorage.h"
#include "game/economy/wallets/CurrencyAssets.h"
#include "game/foundation/app/AppSignals.h"
#include "game/foundation/timers/TimerInstaller.h"
#include "game/foundation/values/UtilsInstaller.h"
#include "game/ads/AdsInstaller.h"

#include <filesystem>
#include <string>

namespace fuzz {

// Makes the bindings both shop targets share. It does not start the container, so a caller can add
// its own bindings before calling Start.
void InstallShippedShop(engine::di::Container& c) {
    engine::di::InstallSignalBus(c).DeclareSignal<game::GameSceneLoaded>();
    game::CashBoosterInstaller().Install(c);
    game::HearthwickShopInstaller().Install(c);
    game::ShopInstaller().Install(c);
    game::FakeAdsInstaller().Install(c);
    game::UtilsInstaller().Install(c);
    game::TimerInstaller().Install(c);
    game::AdsInstaller().Install(c);
}

int ShopLoad(const uint8_t* data, size_t size) {
    QuietLog();
    const std::filesystem::path& dir = ScratchDir("shop");
    engine::Files::SetPersistentDataPath(dir);
    engine::Prefs::DeleteAll();
    std::string text(reinterpret_cast<const char*>(data), size);
    // Stored before the container starts, so the shop meets the text as if an earlier session had
    // left it. The keys are item ids, the same ones the final check reads.
    engine::Prefs::SetString("cash_small", text);
    engine::Prefs::SetString("gems_video", text);

    ResourceOverride file("Shop/Items/CashPackSmall.json", data, size);
    {
        // Declared before the container, which is given its address, so the world is destroyed
        // after it.
        engine::World world;
        engine::di::Container c(&world);
        InstallShippedShop(c);
        c.Start();
        c.Resolve<engine::di::SignalBus>().Fire(game::GameSceneLoaded{});
        // A balance to spend, so purchases priced in gems are not all turned down.
        c.Resolve<game::IInGameCurrencyWallet<game::GemsCurrency>>().Set(1000);
        auto& storage = c.Resolve<game::ShopItemsStorage>();
        auto& shop = c.Resolve<game::IShop>();
        for (auto& [id, item] : storage.ShopItems)
            for (int i = 0; i < 3; ++i) shop.Buy(*item);
        for (int frame = 0; frame < 3; ++frame) world.Step(0.02f);
        // Disposed before the stored texts are read, so the check also covers anything written
        // during disposal.
        c.Dispose();
        // Whatever was stored, what is stored now reads as a list of pricings.
        for (auto& [id, item] : storage.ShopItems) {
            // Parsing with exceptions off turns malformed text into a discarded value, which is
            // not an array and so fails the check instead of throwing.
            auto stored = engine::Json::parse(engine::Prefs::GetString(id), nullptr, false);
            Check(stored.is_array() && stored.size() == item->Pricings.size(), "an item stores its pricings");
        }
    }
    engine::Prefs::DeleteAll();
    return 0;
}

}  // namespace fuzz
