/*
 * Runs the shop's installers on a resources folder and checks what the container then offers. One
 * test takes the shipped folder and buys through IShop, following the effects into wallets,
 * booster, ad switches and purchase listeners. The other writes a small folder of faulty files and
 * checks that the faults are logged while the shop still starts. Both go through Install before
 * they resolve anything, and the destructor puts the process-wide resource root back.
 */
#include "ShopTestSupport.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "game/economy/boosters/CashBooster.h"
#include "game/economy/boosters/CashBoosterInstaller.h"
#include "game/economy/shop/HearthwickShopInstaller.h"
#include "game/economy/shop/ItemBoughtActions.h"
#include "game/economy/shop/Shop.h"
#include "game/economy/shop/ShopInstaller.h"
#include "game/economy/shop/ShopItemsStorage.h"
#include "game/economy/shop/ShopOfferSystem.h"
#include "game/economy/wallets/CurrencyAssets.h"
#include "game/foundation/timers/TimerInstaller.h"
#include "game/foundation/values/UtilsInstaller.h"
#include "game/ads/AdDisabler.h"
#include "game/ads/AdsInstaller.h"

#include <filesystem>
#include <fstream>

using namespace game;
using namespace shoptest;

namespace {

// Both shop installers on a resources folder, in the order the module table installs them.
class ShopContentTest : public ::testing::Test {
protected:
    // The root is set and the cache cleared first, so the installers read this folder and not
    // assets cached by an earlier test. Start comes last, once all bindings are in place.
    void Install(const std::filesystem::path& root) {
        engine::Resources::SetRoot(root);
        engine::Resources::ClearCache();
        auto& bus = engine::di::InstallSignalBus(c);
        // The offer rotation waits for this signal, and the first test fires it by hand.
        bus.DeclareSignal<GameSceneLoaded>();
        c.Bind<IShopClock>().FromInstance(clock);
        CashBoosterInstaller().Install(c);
        HearthwickShopInstaller().Install(c);
        ShopInstaller().Install(c);
        FakeAdsInstaller().Install(c);
        UtilsInstaller().Install(c);
        TimerInstaller().Install(c);
        AdsInstaller().Install(c);
        c.Start();
    }
    // Resources is static state that outlives the fixture, so a root left on a temporary folder
    // would reach the tests that run next.
    ~ShopContentTest() override {
        engine::Resources::SetRoot(STOREYLINE_RESOURCES_DIR);
        engine::Resources::ClearCache();
    }

    // Member order matters: the preference store opens before world and container exist, and its
    // folder is removed only after both are gone. The container takes the world's address, so it
    // follows the world.
    PrefsFolder prefs;
    FakeClock clock;
    engine::World world;
    engine::di::Container c{&world};
};

// The ids, counts and prices below come from the shipped JSON files, so a change of balance there
// has to be repeated here.
TEST_F(ShopContentTest, TheShippedShopLoadsWholeAndSellsCashForGems) {
    // Capturing starts before Install because the loading errors are logged during it.
    engine::LogCapture log;
    Install(STOREYLINE_RESOURCES_DIR);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);

    auto& storage = c.Resolve<ShopItemsStorage>();
    ASSERT_NE(storage.ItemFor("cash_big"), nullptr);
    auto& gems = c.Resolve<GemsCurrency>();
    EXPECT_EQ(c.Resolve<IInGameCurrencyWallet<GemsCurrency>>().Currency(), &gems);
    EXPECT_NE(c.Resolve<IInGameCurrencyWallet<MoneyCurrency>>().Currency(), nullptr);
    EXPECT_NE(c.Resolve<IInGameCurrencyWallet<KeysCurrency>>().Currency(), nullptr);
    EXPECT_FALSE(gems.Items.empty());
    // A pack that fails to load stays in the list as null, so the size alone would not reveal it.
    for (auto* pack : gems.Items) EXPECT_NE(pack, nullptr);
    EXPECT_EQ(gems.Items.size(), 2u);
    EXPECT_EQ(storage.ItemsFor(&gems).size(), 5u);
    for (auto& [id, item] : storage.ShopItems) {
        EXPECT_TRUE(item->Available()) << id << " starts available";
        for (auto* currency : item->Currencies()) EXPECT_NE(currency, nullptr) << id;
    }
    EXPECT_FALSE(c.Resolve<OrdinaryShopOffersStorage>().Offers.empty());

    auto& money = c.Resolve<IInGameCurrencyWallet<MoneyCurrency>>();
    auto& gemsWallet = c.Resolve<IInGameCurrencyWallet<GemsCurrency>>();
    // With 60 gems, one cash_big at 50 leaves 10 and adds 6000 money.
    gemsWallet.Set(60);
    int before = money.Balance();
    c.Resolve<IShop>().Buy(*storage.ItemFor("cash_big"));
    EXPECT_EQ(money.Balance(), before + 6000);
    EXPECT_EQ(gemsWallet.Balance(), 10);

    // Each kind of item has its effect.
    gemsWallet.Set(2000);
    auto& shop = c.Resolve<IShop>();
    ShopItem* boost = storage.ItemFor("cash_boost");
    ASSERT_NE(boost, nullptr);
    boost->Pricings[0].SetAvailable(false);  // past the advert, to the gems
    shop.Buy(*boost);
    EXPECT_EQ(c.Resolve<CashBooster>().CashMultiplier(), 2);
    auto& disabler = c.Resolve<IAdDisabler>();
    shop.Buy(*storage.ItemFor("no_ads"));
    // The plain item stops ordinary adverts but keeps the rewarded ones; the premium item stops
    // those too.
    EXPECT_TRUE(disabler.ShouldDisableAds());
    EXPECT_FALSE(disabler.ShouldDisableRewardedAds());
    shop.Buy(*storage.ItemFor("no_ads_premium"));
    EXPECT_TRUE(disabler.ShouldDisableRewardedAds());
    EXPECT_EQ(gemsWallet.Balance(), 2000 - 30 - 300 - 800);
    EXPECT_TRUE(storage.ItemFor("no_ads")->BoughtLimitExhausted());

    // Content hears one item's purchases while its object lives.
    auto* go = engine::GameObject::Create("Thanks");
    // The container creates the component so that its dependencies are injected, and the id is set
    // before the Step that starts it.
    auto* action = c.InstantiateComponent<ItemBoughtSucceededAction>(*go);
    action->shopItem = "cash_big";
    int heard = 0;
    auto listen = action->onItemBoughtSucceeded.AddListener([&] { ++heard; });
    world.Step(0.02f);
    shop.Buy(*storage.ItemFor("cash_big"));
    EXPECT_EQ(heard, 1);
    engine::Destroy(go);
    // The step lets the destruction finish before the next purchase.
    world.Step(0.02f);
    // The wallet had 870 gems and the last purchase took 50, so 820 remain: the count stays at 1
    // because the listener's object is gone, not because the purchase failed.
    shop.Buy(*storage.ItemFor("cash_big"));
    EXPECT_EQ(heard, 1);

    // The rotation begins with the game scene.
    auto& offers = c.Resolve<IShopOfferSystem<OrdinaryShopOffersStorage>>();
    // Fire runs its handlers before it returns, so the offer is already active on the next line.
    c.Resolve<engine::di::SignalBus>().Fire(GameSceneLoaded{});
    EXPECT_TRUE(offers.HaveActiveOffer());
}

// The files hold one kind of fault or more each, and the start has to get past all of them in a
// single run.
TEST_F(ShopContentTest, BrokenShopFilesAreReportedAndLeftOut) {
    // The process id keeps test processes running at the same time out of each other's folder.
    auto root = std::filesystem::temp_directory_path() / ("storeyline-shop-content-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    // The parent folder is created first because ofstream does not create folders. The temporary
    // stream closes at the end of its statement, so the file is complete before Install reads it.
    auto write = [&](const std::string& path, const std::string& text) {
        std::filesystem::create_directories((root / path).parent_path());
        std::ofstream(root / path) << text;
    };
    // Lists a CashItem as a gems pack, so the entry has the wrong type.
    write("Shop/Currencies/Gems.json", R"({"$type": "GemsCurrency", "Name": "Gems", "Items": ["Shop/Items/Cash"]})");
    write("Shop/Currencies/Odd.json", R"({"$type": "NoSuchCurrency"})");
    // The pricing names the item's own file as its currency.
    write(
        "Shop/Items/Cash.json",
        R"({"$type": "CashItem", "id": "cash", "RewardCount": 5, "Pricings": [{"Currency": "Shop/Items/Cash", "Price": 1}]})");
    write("Shop/Items/Twin.json", R"({"$type": "CashItem", "id": "cash"})");
    write("Shop/Items/Broken.json", R"({"$type": "GemsItem", "id": )");
    // Two faults in one offer: it is linked to itself, and its item path leads to no file.
    write(
        "Shop/Offers/Ordinary/Self.json",
        R"({"$type": "ShopItemsOffer", "Id": "self", "linkedOffer": "Shop/Offers/Ordinary/Self", "Items": [{"Item": "Shop/Nowhere"}]})");

    engine::LogCapture log;
    Install(root);
    EXPECT_TRUE(log.Contains("Shop/Currencies/Odd")) << "an unknown kind";
    EXPECT_TRUE(log.Contains("Shop/Items/Broken")) << "a file that is not JSON";
    EXPECT_TRUE(log.Contains("two items have the Id \"cash\""));
    EXPECT_TRUE(log.Contains("Pricings[0].Currency")) << "an item where a currency belongs";
    EXPECT_TRUE(log.Contains("Items[0]")) << "a gems pack that is a cash item";
    EXPECT_TRUE(log.Contains("wait for itself"));
    EXPECT_TRUE(log.Contains("Shop/Nowhere"));
    EXPECT_TRUE(log.Contains("Shop/Offers/OrdinaryOfferSettings")) << "missing settings fall back to defaults";

    auto& gems = c.Resolve<GemsCurrency>();
    // The rejected pack keeps its slot as null, so code that walks Items has to expect null
    // entries.
    EXPECT_EQ(gems.Items, (std::vector<InGameCurrencyItem<GemsCurrency>*>{nullptr}));
    // Both "cash" files give an item without a usable currency, so the checks below hold whichever
    // of them the storage keeps.
    ShopItem* cash = c.Resolve<ShopItemsStorage>().ItemFor("cash");
    ASSERT_NE(cash, nullptr);
    EXPECT_EQ(cash->CurrentCurrency(), nullptr);
    c.Resolve<IShop>().Buy(*cash);  // nobody takes it, nothing breaks
    EXPECT_EQ(cash->BoughtCount(), 0);
    // No money file was written: the wallet still resolves, but its currency is null.
    EXPECT_EQ(c.Resolve<IInGameCurrencyWallet<MoneyCurrency>>().Currency(), nullptr);
    std::filesystem::remove_all(root);
}

}  // namespace
