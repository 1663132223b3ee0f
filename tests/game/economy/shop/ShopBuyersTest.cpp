/*
 * Runs purchases through the real shop and its buyers for gems, free and advert prices, with a
 * scripted advertiser and a fake clock around them. Shop.Buy looks at the item's current pricing,
 * finds the buyer for its currency, and the outcome comes back as signals, which the fixture
 * records in order. Tests compare that record with the wallet balance, the item's effects and its
 * remaining stock. Purchases by advert also need world steps, because they wait for the advert to
 * end.
 */
#include "ShopTestSupport.h"

#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "game/economy/shop/AdCurrencyBuyer.h"
#include "game/economy/shop/FreeCurrencyBuyer.h"
#include "game/economy/shop/GemsCurrencyBuyer.h"
#include "game/economy/shop/HearthwickShopSignals.h"
#include "game/economy/shop/Shop.h"
#include "game/economy/shop/ShopSignals.h"
#include "game/economy/wallets/CurrencyAssets.h"
#include "game/foundation/values/CoroutineProvider.h"
#include "game/ads/IAdvertiser.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace game;
using namespace shoptest;

namespace {

// Rewarded adverts on demand: the test says whether one is there and how the shown one ends.
struct ScriptedAdvertiser : IAdvertiser {
    bool available = true;
    std::vector<std::string> shownFor;
    // Replaced on each show, so a test ends the latest advert by setting its result here. The
    // buyer holds the copy that was returned and gets the same result.
    engine::Future<AdWatchResult> showing;
    // Serves both the rewarded and the interstitial availability events.
    engine::Event<bool> availability;
    engine::Event<AdRevenueInfo> revenue;

    bool HasRewardedVideoAndNotCapped(const std::string&) override { return available; }
    engine::Future<AdWatchResult> ShowRewardedAd(const std::string& placement) override {
        shownFor.push_back(placement);
        showing = {};
        return showing;
    }
    bool HasRewardedVideos() const override { return available; }
    bool HasInterstitialVideos() const override { return false; }
    bool HasInterstitialAndNotCapped(const std::string&) override { return false; }
    bool HasInterstitialAndNotCapped(const std::string&, int) override { return false; }
    engine::Event<bool>& RewardedAdAvailabilityChanged() override { return availability; }
    engine::Event<bool>& InterstitialAdAvailabilityChanged() override { return availability; }
    engine::Event<AdRevenueInfo>& RevenueReceived() override { return revenue; }
    // Returns a future that this class never completes.
    engine::Future<AdWatchResult> ShowInterstitialAd(const std::string&) override { return {}; }
    void ShowBanner() override {}
    void HideBanner() override {}
};

// The game's buyers over a gems wallet and the gems, free and advert currencies, with every shop
// signal written down in firing order.
class ShopBuyersTest : public ::testing::Test {
protected:
    // Signals are declared and subscribed to before the shop exists. The bindings follow, and only
    // then are the gems injected and the wallet and shop resolved.
    ShopBuyersTest() {
        bus = &engine::di::InstallSignalBus(c);
        bus->DeclareSignal<ItemBoughtSucceeded>();
        bus->DeclareSignal<ItemBoughtFailed>();
        bus->DeclareSignal<NotEnoughGems>();
        bus->DeclareSignal<NotEnoughCurrencyForItem>();
        heard += bus->Subscribe<ItemBoughtSucceeded>([this](ItemBoughtSucceeded& s) { Note("bought", s.Item); });
        heard += bus->Subscribe<ItemBoughtFailed>([this](ItemBoughtFailed& s) { Note("failed", s.Item); });
        heard += bus->Subscribe<NotEnoughGems>([this] { Note("not enough gems", nullptr); });
        heard += bus->Subscribe<NotEnoughCurrencyForItem>([this](NotEnoughCurrencyForItem& s) {
            // Kept apart from the text list, so a test can compare the suggested item by address.
            suggestion = s.AdditionalItem;
            Note("suggest", s.MainItem);
        });
        c.Bind<IShopClock>().FromInstance(clock);
        c.Bind<GemsCurrency>().FromInstance(gems);
        c.Bind<FreeCurrency>().FromInstance(free);
        c.Bind<AdCurrency>().FromInstance(ad);
        c.Bind<IAdvertiser>().FromInstance(advertiser);
        c.BindInterfacesTo<CoroutineProvider, ICoroutineProvider>().FromNewComponentOnNewGameObject().AsSingle();
        // All three buyers are bound as IBuyer, which gives the shop a set to choose from.
        c.BindInterfacesTo<AdCurrencyBuyer, IBuyer>().AsSingle();
        // Bound as itself and as its interface with a single instance, so the wallet a test sets
        // is the one the buyer takes gems from.
        c.BindInterfacesAndSelfTo<GemsWallet, IInGameCurrencyWallet<GemsCurrency>>().AsSingle();
        c.BindInterfacesTo<GemsCurrencyBuyer, IBuyer>().AsSingle();
        c.BindInterfacesTo<FreeCurrencyBuyer, IBuyer>().AsSingle();
        c.Bind<IShop>().To<Shop>().AsSingle();
        c.Inject(*gems);
        wallet = &c.Resolve<GemsWallet>();
        shop = &c.Resolve<IShop>();
    }

    // Writes the text followed by the item's Id, or the text alone when there is no item.
    void Note(const char* what, ShopItem* item) {
        signals.push_back(std::string(what) + (item ? " " + item->Id() : ""));
    }

    std::unique_ptr<CountingItem> Item(std::string id) {
        auto item = std::make_unique<CountingItem>();
        item->SetId(std::move(id));
        item->SetClock(&clock);
        return item;
    }
    // A gems pack priced at 0 with no currency. That is enough for the suggestion tests, which
    // look at its reward and availability; a test that buys the pack sets a currency first.
    std::unique_ptr<GemsItem> Pack(std::string id, int reward, bool available) {
        auto pack = std::make_unique<GemsItem>();
        pack->SetId(std::move(id));
        pack->RewardCount = reward;
        AddPricing(*pack, nullptr, 0).SetAvailable(available);
        return pack;
    }

    // Declared first, so it is in place before the other members are built and goes after them.
    PrefsFolder prefs;
    FakeClock clock;
    engine::World world;
    engine::di::Container c{&world};
    engine::di::SignalBus* bus = nullptr;
    // Pricings are given the bare pointer from these, so the fixture owns the currencies for as
    // long as a test's items use them.
    std::shared_ptr<GemsCurrency> gems = std::make_shared<GemsCurrency>();
    std::shared_ptr<FreeCurrency> free = std::make_shared<FreeCurrency>();
    std::shared_ptr<AdCurrency> ad = std::make_shared<AdCurrency>();
    ScriptedAdvertiser advertiser;
    GemsWallet* wallet = nullptr;
    IShop* shop = nullptr;
    engine::Connections heard;
    std::vector<std::string> signals;
    ShopItem* suggestion = nullptr;
};

// The price of 50.9 counts as 50, so with 40 gems the shortfall is 10. Of 100, 5 and 20, the 5 is
// too small and 20 is the smallest that covers it. A pack of exactly 10 is enough, which it would
// not be for a shortfall of 10.9, and of two equal packs the first wins. A pack that is reloading
// is passed over, even if the next one is far bigger.
TEST_F(ShopBuyersTest, ShortOfGemsTheSmallestAvailablePackThatCoversTheShortfallIsSuggested) {
    struct PackSpec {
        int reward;
        bool available;
    };
    struct Case {
        const char* name;
        std::vector<PackSpec> packs;
        std::optional<size_t> suggested;  // index into packs
    } cases[] = {
        {"5, 20, 100", {{100, true}, {5, true}, {20, true}}, 2},
        {"only 5", {{5, true}}, std::nullopt},
        {"no packs", {}, std::nullopt},
        {"20 reloading", {{20, false}, {100, true}}, 1},
        {"two of 10 exactly", {{10, true}, {10, true}}, 0},
    };
    for (auto& cs : cases) {
        SCOPED_TRACE(cs.name);
        signals.clear();
        suggestion = nullptr;
        wallet->Set(40);
        std::vector<std::unique_ptr<GemsItem>> packs;
        // The list holds bare pointers to packs of the previous case, which are gone by now, so it
        // is emptied before it is filled again.
        gems->Items.clear();
        for (size_t i = 0; i < cs.packs.size(); ++i) {
            packs.push_back(Pack("pack" + std::to_string(i), cs.packs[i].reward, cs.packs[i].available));
            gems->Items.push_back(packs.back().get());
        }
        auto item = Item("cash_big");
        AddPricing(*item, gems.get(), 50.9f);
        shop->Buy(*item);

        // The order matters: the shortage is reported first, then the failed purchase, and the
        // suggestion last, if there is one.
        std::vector<std::string> expected{"not enough gems", "failed cash_big"};
        if (cs.suggested) expected.push_back("suggest cash_big");
        EXPECT_EQ(signals, expected);
        EXPECT_EQ(suggestion, cs.suggested ? packs[*cs.suggested].get() : nullptr);
        EXPECT_EQ(item->failures, 1);
        EXPECT_EQ(item->effects, 0);
        EXPECT_EQ(wallet->Balance(), 40);
    }
}

// The first pricing is limited to one purchase, so buying moves the item on to the one for 500.
// The price must be taken from the pricing that was current beforehand: 50.9 is cut to 50 and
// empties the wallet, while 500 could not have been paid.
TEST_F(ShopBuyersTest, GemsPayTheTruncatedPriceOfThePricingCurrentBeforeThePurchase) {
    auto item = Item("cash_big");
    AddPricing(*item, gems.get(), 50.9f, true, 1, 60);
    AddPricing(*item, gems.get(), 500);
    item->Initialize();
    wallet->Set(50);
    shop->Buy(*item);
    EXPECT_EQ(signals, (std::vector<std::string>{"bought cash_big"}));
    EXPECT_EQ(wallet->Balance(), 0) << "the limited pricing's price, though the purchase used it up";
    EXPECT_EQ(item->CurrentPricing(), &item->Pricings[1]);
    EXPECT_EQ(item->effects, 1);
    EXPECT_EQ(item->BoughtCount(), 1);
}

// The free pricing has a stock of two. The third purchase falls to the gems pricing and takes 10
// of the 15 gems, leaving 5.
TEST_F(ShopBuyersTest, TheShopPicksTheBuyerOfTheCurrentPricingsCurrency) {
    auto item = Item("gift");
    AddPricing(*item, free.get(), 0, true, 2, 240);
    AddPricing(*item, gems.get(), 10);
    item->Initialize();
    wallet->Set(15);
    for (int i = 0; i < 3; ++i) shop->Buy(*item);
    EXPECT_EQ(item->effects, 3);
    EXPECT_EQ(wallet->Balance(), 5) << "two free, then one for gems";

    // Nothing can pay: no current pricing, or a currency no buyer takes.
    auto reloading = Item("reloading");
    AddPricing(*reloading, free.get(), 0, true, 1, 240).SetAvailable(false);
    auto unknown = Item("unknown");
    // Of the same type as the bound free currency but another object, and no buyer accepts it.
    FreeCurrency stray;
    AddPricing(*unknown, &stray, 0);
    auto none = Item("none");
    AddPricing(*none, nullptr, 0);
    signals.clear();
    for (auto* i : {reloading.get(), unknown.get(), none.get()}) shop->Buy(*i);
    // Not even a failed signal comes, because no buyer was found to try the purchase.
    EXPECT_TRUE(signals.empty());
}

// Watched, clicked and disabled adverts all grant the item; one that was closed or not available
// fails the purchase.
TEST_F(ShopBuyersTest, AnAdvertPaysWhenItsEndGrantsTheReward) {
    struct Case {
        AdWatchResult result;
        bool bought;
    } cases[] = {{AdWatchResult::Watched, true},
                 {AdWatchResult::Clicked, true},
                 {AdWatchResult::Disabled, true},
                 {AdWatchResult::Closed, false},
                 {AdWatchResult::NotAvailable, false}};
    for (auto& cs : cases) {
        SCOPED_TRACE(engine::EnumToString(cs.result));
        signals.clear();
        // The cases reuse one Id, so stored state is cleared to let each begin with the full stock
        // of 3.
        engine::Prefs::DeleteAll();
        auto item = Item("gems_video");
        AddPricing(*item, ad.get(), 0, true, 3, 20);
        item->Initialize();
        shop->Buy(*item);
        EXPECT_TRUE(signals.empty()) << "nothing before the advert ends";
        // One step passes while the advert is still showing, and a second after its result is set
        // lets the waiting purchase finish.
        world.Step(0.1f);
        advertiser.showing.Set(cs.result);
        world.Step(0.1f);
        EXPECT_EQ(signals, (std::vector<std::string>{cs.bought ? "bought gems_video" : "failed gems_video"}));
        // A failed advert costs no stock: 3 becomes 2 only when the item is bought.
        EXPECT_EQ(item->Pricings[0].CurrentStack(), cs.bought ? 2 : 3);
    }
    EXPECT_EQ(advertiser.shownFor.back(), "gems_video") << "the item's Id is the advert's placement";

    // With no advert to be had, the purchase fails inside Buy itself, so no world step is needed
    // before the check.
    advertiser.available = false;
    signals.clear();
    size_t shows = advertiser.shownFor.size();
    auto item = Item("cash_small");
    AddPricing(*item, ad.get(), 0);
    shop->Buy(*item);
    EXPECT_EQ(signals, (std::vector<std::string>{"failed cash_small"}));
    EXPECT_EQ(advertiser.shownFor.size(), shows) << "no advert to show, no advert shown";
}

TEST_F(ShopBuyersTest, ABoughtPackPutsItsRewardInItsWallet) {
    auto pack = Pack("gems_free", 20, true);
    pack->Pricings[0].Currency = free.get();
    // The pack is made outside the container, so it is injected by hand before it is bought; its
    // reward then reaches the wallet: 3 + 20 = 23.
    c.Inject(*pack);
    wallet->Set(3);
    shop->Buy(*pack);
    EXPECT_EQ(wallet->Balance(), 23);
    EXPECT_EQ(signals, (std::vector<std::string>{"bought gems_free"}));
}

}  // namespace
