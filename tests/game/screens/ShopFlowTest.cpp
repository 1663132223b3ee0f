#include "engine/di/SignalBus.h"
#include "game/ads/FakeAdsWindow.h"
#include "game/economy/shop/HearthwickShopSignals.h"
#include "game/economy/shop/LShopItem.h"
#include "game/economy/shop/Shop.h"
#include "game/economy/shop/ShopAssets.h"
#include "game/economy/shop/ShopItemsOffer.h"
#include "game/economy/shop/ShopOfferSystem.h"
#include "game/economy/wallets/CurrencyAssets.h"
#include "game/economy/wallets/InGameCurrencyWallet.h"
#include "game/screens/shop/ShopTutorial.h"
#include "game/screens/shop/ShopWindows.h"
#include "game/screens/tutorial/TutorialPointer.h"
#include "engine/canvas/RectTransform.h"
#include "engine/core/Prefs.h"
#include "game/ads/FakeAdsProvider.h"
#include "game/foundation/levels/LevelProvider.h"
#include "game/foundation/levels/LevelSignals.h"
#include "game/ui/gamewindows/GameWindows.h"
#include "game/ui/windows/IUIFactory.h"

#include "tests/game/WholeGame.h"

#include <gtest/gtest.h>

namespace {

using unittest::WholeGame;

// The shipped game with its shop open, as the home screen's button opens it.
class ShopFlow : public ::testing::Test {
protected:
    ShopFlow() : game_("shop-flow") {}

    engine::di::SignalBus& bus() { return game_.container().Resolve<engine::di::SignalBus>(); }
    game::IUIFactory& ui() { return game_.container().Resolve<game::IUIFactory>(); }
    game::IInGameCurrencyWallet<game::GemsCurrency>& gems() {
        return game_.container().Resolve<game::IInGameCurrencyWallet<game::GemsCurrency>>();
    }
    game::IInGameCurrencyWallet<game::MoneyCurrency>& money() {
        return game_.container().Resolve<game::IInGameCurrencyWallet<game::MoneyCurrency>>();
    }
    game::LShopItem& item(const std::string& path) {
        auto asset = game_.container().Resolve<game::ShopAssets>().Load<game::ShopItem>(path);
        auto* typed = dynamic_cast<game::LShopItem*>(asset.get());
        if (!typed) throw std::runtime_error(path + " is no shop item");
        return *typed;
    }
    template <class W>
    std::vector<W*> open() {
        std::vector<W*> out;
        for (auto* w : ui().OpenedWindows())
            if (auto* typed = dynamic_cast<W*>(w)) out.push_back(typed);
        return out;
    }
    void frames(int n = 1) { game_.world().Run(n, 1.f / 30); }
    game::ShopWindow* openShop() {
        bus().Fire(game::SwitchToShop{});
        frames(40);
        auto shops = open<game::ShopWindow>();
        return shops.empty() ? nullptr : shops.front();
    }
    game::ShopItemView* viewOf(game::ShopWindow& shop, const game::LShopItem& it) {
        for (auto& group : shop.GroupViews)
            for (auto& view : group->ItemViews)
                if (view->Item() == &it) return view.Get();
        return nullptr;
    }
    void tap(game::ShopItemView& view) {
        ASSERT_TRUE(view.button);
        view.button->onClick.Invoke();
        frames(5);
    }

    WholeGame game_;
};

// One purchase in each currency the shop sells for: free, gems and a watched advert. Each pays its
// effect into the wallet, counts the purchase, and confirms it with the bought pop-up.
TEST_F(ShopFlow, BuysForFreeForGemsAndForAnAdvertFromTheShopWindow) {
    auto* shop = openShop();
    ASSERT_NE(shop, nullptr);
    EXPECT_FALSE(shop->GroupViews.empty());

    auto& free = item("Shop/Items/GemsPackFree");
    tap(*viewOf(*shop, free));
    EXPECT_EQ(gems().Balance(), 5);
    EXPECT_EQ(free.BoughtCount(), 1);
    ASSERT_EQ(open<game::ShopItemBoughtPopUp>().size(), 1u);
    EXPECT_EQ(open<game::ShopItemBoughtPopUp>().front()->ShopItem, &free);

    gems().Put(45);
    const int moneyBefore = money().Balance();
    auto& big = item("Shop/Items/CashPackBig");
    tap(*viewOf(*shop, big));
    EXPECT_EQ(gems().Balance(), 0);
    EXPECT_EQ(money().Balance(), moneyBefore + 6000);
    EXPECT_EQ(big.BoughtCount(), 1);

    auto& video = item("Shop/Items/GemsPackVideo");
    tap(*viewOf(*shop, video));
    auto* advert = game_.world().FindObjectOfType<game::FakeAdsWindow>();
    ASSERT_NE(advert, nullptr) << "the advert item shows an advert first";
    EXPECT_EQ(video.BoughtCount(), 0);
    advert->Watch();
    frames(40);
    EXPECT_EQ(gems().Balance(), 20);
    EXPECT_EQ(video.BoughtCount(), 1);
    EXPECT_EQ(open<game::ShopItemBoughtPopUp>().size(), 3u);
}

// Too few gems: the purchase fails and the not-enough-gems window opens; nothing is taken or counted.
TEST_F(ShopFlow, TooFewGemsOpenTheNotEnoughGemsWindow) {
    auto* shop = openShop();
    ASSERT_NE(shop, nullptr);
    gems().Put(49);
    auto& big = item("Shop/Items/CashPackBig");
    tap(*viewOf(*shop, big));
    EXPECT_EQ(gems().Balance(), 49);
    EXPECT_EQ(big.BoughtCount(), 0);
    EXPECT_EQ(open<game::NotEnoughGemsWindow>().size(), 1u);
    EXPECT_TRUE(open<game::ShopItemBoughtPopUp>().empty());
}

// An item at its bought limit is refused by the shop itself, whoever asks, and the next shop window
// shows no view of it.
TEST_F(ShopFlow, TheShopRefusesAnItemAtItsBoughtLimit) {
    auto& noAds = item("Shop/Items/NoAds");
    ASSERT_TRUE(noAds.LimitedBoughtCount);
    ASSERT_EQ(noAds.MaxBoughtCount, 1);
    gems().Put(600);
    auto& shop = game_.container().Resolve<game::IShop>();
    int failed = 0;
    auto listener = noAds.ItemBoughtFailed.Subscribe([&] { ++failed; });
    shop.Buy(noAds);
    shop.Buy(noAds);
    frames(5);
    EXPECT_EQ(noAds.BoughtCount(), 1);
    EXPECT_EQ(gems().Balance(), 300);
    EXPECT_EQ(failed, 1);

    auto* window = openShop();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(viewOf(*window, noAds), nullptr);
    EXPECT_NE(viewOf(*window, item("Shop/Items/NoAdsPremium")), nullptr);
}

// Asking for the shop while it is open opens nothing more; its close button closes it.
TEST_F(ShopFlow, AskingAgainOpensOneShopAndItsButtonClosesIt) {
    ASSERT_NE(openShop(), nullptr);
    bus().Fire(game::SwitchToShop{});
    frames(5);
    ASSERT_EQ(open<game::ShopWindow>().size(), 1u);
    auto* close = open<game::ShopWindow>().front()->gameObject().GetComponentInChildren<game::CloseShopWindowButton>();
    ASSERT_NE(close, nullptr);
    close->Button->onClick.Invoke();
    frames(40);
    EXPECT_TRUE(open<game::ShopWindow>().empty());
}

// An offer opens one frame after it is pushed; one pushed while it is open is dropped. Buying from it
// announces the offer purchase with its forced mark and closes it, with no bought pop-up.
TEST_F(ShopFlow, AnOfferOpensAFrameLaterAndABuyFromItClosesIt) {
    auto offer = game_.container().Resolve<game::ShopAssets>().Load<game::ShopItemsOffer>(
        "Shop/Offers/Ordinary/StarterCash");
    ASSERT_NE(offer, nullptr);
    bool opened = false;
    std::vector<std::pair<game::LShopItem*, bool>> offerBuys;
    int shopBuys = 0;
    engine::Connections c;
    c.Add(bus().Subscribe<game::OfferWindowOpened>([&](game::OfferWindowOpened& s) { opened = s.Forced; }));
    c.Add(bus().Subscribe<game::OfferItemBoughtSucceeded>(
        [&](game::OfferItemBoughtSucceeded& s) { offerBuys.emplace_back(s.ShopItem, s.Forced); }));
    c.Add(bus().Subscribe<game::ShopItemBoughtSucceeded>([&] { ++shopBuys; }));

    bus().Fire(game::ShowItemOffer{offer.get(), true});
    EXPECT_TRUE(open<game::ShopItemOfferPopUp>().empty()) << "the pop-up waits a frame";
    frames(1);
    ASSERT_EQ(open<game::ShopItemOfferPopUp>().size(), 1u);
    auto* popUp = open<game::ShopItemOfferPopUp>().front();
    bus().Fire(game::ShowItemOffer{offer.get(), false});
    frames(40);
    ASSERT_EQ(open<game::ShopItemOfferPopUp>().size(), 1u);
    EXPECT_EQ(open<game::ShopItemOfferPopUp>().front(), popUp);
    EXPECT_TRUE(popUp->Forced());
    EXPECT_TRUE(opened);
    ASSERT_NE(popUp->shopGroupView, nullptr);
    ASSERT_EQ(popUp->shopGroupView->ItemViews.size(), 2u);

    gems().Put(50);
    auto& big = item("Shop/Items/CashPackBig");
    game::ShopItemView* bigView = nullptr;
    for (auto& v : popUp->shopGroupView->ItemViews)
        if (v->Item() == &big) bigView = v.Get();
    ASSERT_NE(bigView, nullptr);
    tap(*bigView);
    frames(40);
    ASSERT_EQ(offerBuys.size(), 1u);
    EXPECT_EQ(offerBuys[0].first, &big);
    EXPECT_TRUE(offerBuys[0].second);
    EXPECT_EQ(shopBuys, 0);
    EXPECT_TRUE(open<game::ShopItemOfferPopUp>().empty());
    EXPECT_TRUE(open<game::ShopItemBoughtPopUp>().empty());
}

// In play, the heads-up display carries a button for each offer rotation while it has an offer on; a
// tap opens that offer (not pushed), and its deny button closes it.
TEST_F(ShopFlow, TheHeadsUpOfferButtonsOpenTheirOfferAndItsDenyButtonClosesIt) {
    bus().Fire(game::SwitchingToGame{});
    frames(60);
    ASSERT_EQ(open<game::GameWindow>().size(), 1u);
    auto& hud = open<game::GameWindow>().front()->gameObject();
    auto* ordinary = hud.GetComponentInChildren<game::OrdinaryOfferButton>(true);
    auto* noAds = hud.GetComponentInChildren<game::NoAdsOfferButton>(true);
    ASSERT_NE(ordinary, nullptr);
    ASSERT_NE(noAds, nullptr);
    ASSERT_TRUE(ordinary->System && ordinary->System->HaveActiveOffer());
    EXPECT_TRUE(ordinary->gameObject().activeInHierarchy());
    EXPECT_TRUE(noAds->gameObject().activeInHierarchy());
    EXPECT_EQ(ordinary->name->text(), ordinary->System->ActiveOffer()->Name);

    bool forced = true;
    engine::Connections c;
    c.Add(bus().Subscribe<game::OfferWindowOpened>([&](game::OfferWindowOpened& s) { forced = s.Forced; }));
    ordinary->button->onClick.Invoke();
    frames(40);
    ASSERT_EQ(open<game::ShopItemOfferPopUp>().size(), 1u);
    auto* popUp = open<game::ShopItemOfferPopUp>().front();
    EXPECT_EQ(popUp->Offer(), ordinary->System->ActiveOffer());
    EXPECT_FALSE(forced);
    auto* deny = popUp->gameObject().GetComponentInChildren<game::DenyShopItemOfferButton>();
    ASSERT_TRUE(deny && deny->button);
    deny->button->onClick.Invoke();
    frames(40);
    EXPECT_TRUE(open<game::ShopItemOfferPopUp>().empty());
}

// Where a pointer's fingertip is on the screen.
engine::Vector2 TipOf(game::TutorialPointer& pointer) {
    auto* rect = pointer.gameObject().GetComponent<engine::RectTransform>();
    engine::Rect r = rect->screenRect();
    return {r.x + rect->pivot.x * r.width, r.y + rect->pivot.y * r.height};
}

bool Inside(engine::GameObject& object, engine::Vector2 at) {
    return object.GetComponent<engine::RectTransform>()->screenRect().Contains(at);
}

// The tour from its start to its end: a pointer on the home screen's shop button, the tour's shop with
// a pointer on the chosen item's buy button, and one tap there buys it, ends the tour for good and
// closes the shop; the next shop is the ordinary one.
TEST_F(ShopFlow, TheShopTourLeadsToTheShopAndThroughOnePurchase) {
    auto& status = game_.container().Resolve<game::ShopTutorialStatus>();
    ASSERT_FALSE(status.Active());
    ASSERT_EQ(open<game::HomeWindow>().size(), 1u);
    auto& home = open<game::HomeWindow>().front()->gameObject();
    auto* homeTour = home.GetComponentInChildren<game::ShopButtonTutorial>();
    ASSERT_TRUE(homeTour && homeTour->ShopButton);
    frames(30);
    EXPECT_EQ(homeTour->Pointer(), nullptr) << "no pointer before the tour";

    status.TryStart();
    frames(5);
    EXPECT_EQ(homeTour->Pointer(), nullptr) << "the pointer comes half a second later";
    frames(15);
    ASSERT_NE(homeTour->Pointer(), nullptr);
    EXPECT_TRUE(homeTour->Pointer()->Tapping());
    EXPECT_TRUE(Inside(homeTour->ShopButton->gameObject(), TipOf(*homeTour->Pointer())));
    EXPECT_EQ(engine::Prefs::GetString("local:ShopTutorialActive"), "True");

    frames(150);  // the placeholder adverts are ready
    const long moneyBefore = money().Balance();
    homeTour->ShopButton->Click();
    frames(40);
    EXPECT_FALSE(homeTour->Pointer() && homeTour->Pointer()->Tapping()) << "a click stops the pointer";
    ASSERT_EQ(open<game::ShopWindow>().size(), 1u);
    auto* shop = dynamic_cast<game::TutorialShopWindow*>(open<game::ShopWindow>().front());
    ASSERT_NE(shop, nullptr) << "the tour opens the tour's shop";
    auto& cash = item("Shop/Items/CashPackSmall");
    auto* view = viewOf(*shop, cash);
    ASSERT_NE(view, nullptr);
    auto* itemTour = view->gameObject().GetComponent<game::ShopButtonTutorial>();
    ASSERT_TRUE(itemTour && itemTour->Pointer());
    EXPECT_TRUE(Inside(view->button->gameObject(), TipOf(*itemTour->Pointer())));

    view->button->Click();
    frames(5);
    auto& fake = dynamic_cast<game::FakeAdsProvider&>(game_.container().Resolve<game::IAdProvider>());
    ASSERT_NE(fake.Window(), nullptr) << "the item is bought for an advert";
    fake.Window()->transform().Find("Watch")->gameObject().GetComponent<engine::Button>()->Click();
    frames(40);
    EXPECT_EQ(money().Balance(), moneyBefore + 1000);
    EXPECT_TRUE(status.Finished());
    EXPECT_FALSE(status.Active());
    EXPECT_TRUE(open<game::ShopWindow>().empty()) << "the purchase closes the tour's shop";

    status.TryStart();  // finished is final
    EXPECT_FALSE(status.Active());
    auto* next = openShop();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(dynamic_cast<game::TutorialShopWindow*>(next), nullptr);
}

// A tour left active resumes when the next run makes its status; the level trigger starts it from the
// first main level on.
TEST_F(ShopFlow, AnUnfinishedTourResumesAndTheLevelTriggerStartsItFromItsLevel) {
    engine::Prefs::SetString("local:ShopTutorialActive", "True");
    game::ShopTutorialStatus resumed;
    EXPECT_TRUE(resumed.Active());
    engine::Prefs::DeleteKey("local:ShopTutorialActive");

    struct Levels : game::ILevelProvider {
        int CurrentLevelNumber() const override { return number; }
        std::shared_ptr<const game::Level> CurrentLevel() const override { return nullptr; }
        void MoveToNext() override {}
        void MoveTo(int) override {}
        void PrepareLevel() override {}
        int number = 2;
    } levels;
    game::ShopTutorialStatus status;
    game::LevelShopTutorialTrigger trigger(status, levels, bus());
    trigger.Initialize();
    int started = 0;
    auto c = status.OnStart.Subscribe([&] { ++started; });
    bus().Fire(game::LevelStarted{});
    EXPECT_FALSE(status.Active());
    levels.number = 3;
    bus().Fire(game::LevelStarted{});
    EXPECT_TRUE(status.Active());
    EXPECT_EQ(started, 1);
}

}  // namespace
