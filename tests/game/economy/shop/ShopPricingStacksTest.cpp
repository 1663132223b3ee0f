/*
 * Checks the limited pricings of a shop item: how purchases empty the stack, how time refills it,
 * and how its state is stored and restored. The items use a hand-moved clock and the preference
 * store, so a restart is played by dropping the item, reloading the store and making a new item
 * with the same id. Refills come by two paths, Tick during play and the catch-up in Initialize,
 * and they treat overdue time differently. The remaining tests cover the stored text format,
 * damaged entries, and the choice between several pricings.
 */
#include "ShopTestSupport.h"

#include "engine/core/Log.h"
#include "game/economy/shop/LCurrency.h"

#include <climits>
#include <memory>
#include <optional>

using namespace game;
using namespace shoptest;

namespace {

class ShopPricingStacksTest : public ::testing::Test {
protected:
    // A fresh instance of the item as a new run makes it: same asset values, state from the store.
    std::unique_ptr<CountingItem> MakeItem(int maxStack = 3, float minutes = 10, bool initialize = true) {
        auto item = std::make_unique<CountingItem>();
        item->SetId("gems_video");
        // The clock has to be set before Initialize, which compares the stored times with the
        // present.
        item->SetClock(&clock);
        AddPricing(*item, &ad, 0, true, maxStack, minutes);
        // Without Initialize the item has only its asset values and reads nothing from the store.
        if (initialize) item->Initialize();
        return item;
    }
    static const Pricing& P(const ShopItem& item) { return item.Pricings[0]; }
    // The item's id is the key, and the value is a JSON list with one entry per pricing, in order.
    static engine::Json Stored(const std::string& id) { return engine::Json::parse(engine::Prefs::GetString(id)); }

    PrefsFolder prefs;
    FakeClock clock;
    AdCurrency ad;
};

TEST_F(ShopPricingStacksTest, FirstRunStartsFullWhateverTheStackOrReloadTime) {
    struct Case {
        int maxStack;
        float minutes;
    } cases[] = {{3, 10}, {1, 240}, {INT_MAX, 10}, {5, 1e-6f}, {3, 0}, {3, -5}};
    // The reload times include 60 microseconds (1e-6 min), zero and a negative value, and INT_MAX
    // leaves no room for one more refill. None of them may change the full start.
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.maxStack << " per " << c.minutes << " min");
        // The cases share one id, so the previous case's state would otherwise be loaded.
        engine::Prefs::DeleteAll();
        auto item = MakeItem(c.maxStack, c.minutes);
        EXPECT_EQ(P(*item).CurrentStack(), c.maxStack);
        EXPECT_TRUE(P(*item).Available());
        EXPECT_EQ(Stored("gems_video")[0]["CurrentStack"], c.maxStack) << "the full stack is stored at once";
    }
}

TEST_F(ShopPricingStacksTest, PurchasesEmptyTheStackAndRefillsComeOnePerPeriod) {
    auto item = MakeItem();
    int changes = 0;
    auto listen = item->PricingsChanged.Subscribe([&] { ++changes; });
    for (int i = 0; i < 3; ++i) item->OnItemBoughtSucceeded();
    EXPECT_EQ(item->effects, 3);
    EXPECT_EQ(P(*item).CurrentStack(), 0);
    EXPECT_FALSE(item->Available());
    EXPECT_EQ(item->CurrentPricing(), nullptr);
    EXPECT_EQ(item->ReloadingPricing(), &P(*item));
    EXPECT_EQ(P(*item).NextStackTime, clock.now + 10min);
    // Only the fact that listeners are told is checked, not how often.
    EXPECT_GT(changes, 0);

    clock.Advance(10min - 1s);
    item->Tick();
    EXPECT_FALSE(item->Available());
    // Despite its name this is the time left, in seconds, and not a point in time; the next field
    // holds the same as a duration.
    EXPECT_NEAR(P(*item).NextStackAvailableAt, 1.0f, 1e-4f);
    EXPECT_EQ(P(*item).NextStackAvailableAtTimeSpan, 1s);
    // The refill is due at the exact moment, not only after it.
    clock.Advance(1s);
    item->Tick();
    EXPECT_EQ(P(*item).CurrentStack(), 1);
    EXPECT_TRUE(item->Available());

    // Only one refill a frame, and none beyond the top.
    clock.Advance(60min);
    for (int frame = 0; frame < 5; ++frame) item->Tick();
    EXPECT_EQ(P(*item).CurrentStack(), 2) << "the refill an hour late still restarts the clock from now";
    clock.Advance(10min);
    for (int frame = 0; frame < 5; ++frame) item->Tick();
    EXPECT_EQ(P(*item).CurrentStack(), 3);
}

// Unlike Tick, the start grants all the refills that fell due during the absence. After 25 minutes
// at 10 per refill that is 2, with 5 minutes already waited, so the next comes in 5. After 45
// minutes it would be 4, which the maximum stack cuts to 3.
TEST_F(ShopPricingStacksTest, TheCatchUpAfterAnAbsenceKeepsThePartOfAPeriodAlreadyWaited) {
    struct Case {
        std::chrono::minutes away;
        int stack;
        bool available;
        std::optional<std::chrono::minutes> nextAfterStart;  // none: the stored times stay
    } cases[] = {
        {25min, 2, true, 5min},
        {27min, 2, true, 3min},
        {21min, 2, true, 9min},
        {10min, 1, true, 10min},
        {5min, 0, false, std::nullopt},
        {45min, 3, true, std::nullopt},
        {24h * 400, 3, true, std::nullopt},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.away.count() << " minutes away");
        engine::Prefs::DeleteAll();
        auto item = MakeItem();
        for (int i = 0; i < 3; ++i) item->OnItemBoughtSucceeded();
        ShopTime emptied = clock.now;
        // With no Dispose, the new item can only know what the purchases themselves stored.
        item.reset();  // killed: no dispose
        PrefsFolder::KillAndRestart();

        clock.Advance(c.away);
        auto restarted = MakeItem();
        EXPECT_EQ(P(*restarted).CurrentStack(), c.stack);
        EXPECT_EQ(P(*restarted).Available(), c.available);
        if (c.nextAfterStart) {
            EXPECT_EQ(P(*restarted).NextStackTime, clock.now + *c.nextAfterStart);
            int refills = c.stack;
            // LastBoughtTime serves as the start of the running period and moves on by whole
            // periods: 25 minutes away puts it at emptied + 20, and the next refill at emptied +
            // 30.
            EXPECT_EQ(P(*restarted).LastBoughtTime, emptied + refills * 10min);
        } else if (c.stack == 0) {
            // No period was completed, so the time set by the last purchase stands.
            EXPECT_EQ(P(*restarted).NextStackTime, emptied + 10min);
        }
        // The catch-up is stored at once.
        EXPECT_EQ(Stored("gems_video")[0]["CurrentStack"], c.stack);
        // The absence is undone so that the next case starts from the same moment.
        clock.now = emptied;
    }
}

TEST_F(ShopPricingStacksTest, APurchaseAndARefillSurviveTheGameBeingKilled) {
    auto item = MakeItem();
    // Two purchases take the stack from 3 to 1, and each one has to reach the store by itself.
    item->OnItemBoughtSucceeded();
    item->OnItemBoughtSucceeded();
    item.reset();
    PrefsFolder::KillAndRestart();

    auto afterPurchase = MakeItem();
    EXPECT_EQ(P(*afterPurchase).CurrentStack(), 1) << "no free refill for a killed game";
    EXPECT_EQ(afterPurchase->BoughtCount(), 2);

    clock.Advance(10min);
    afterPurchase->Tick();
    ASSERT_EQ(P(*afterPurchase).CurrentStack(), 2);
    afterPurchase.reset();
    PrefsFolder::KillAndRestart();
    // One minute is less than a period, so the 2 must come from the stored refill and not from a
    // new catch-up.
    clock.Advance(1min);
    EXPECT_EQ(P(*MakeItem()).CurrentStack(), 2);
}

// Dispose has to store the state before it resets the values in memory: the item shows the full 3
// again, while the store keeps 2 for the next start.
TEST_F(ShopPricingStacksTest, DisposeStoresTheStateAndLeavesTheAssetFull) {
    auto item = MakeItem();
    item->OnItemBoughtSucceeded();
    item->Dispose();
    EXPECT_EQ(P(*item).CurrentStack(), 3);
    EXPECT_EQ(Stored("gems_video")[0]["CurrentStack"], 2);
}

TEST_F(ShopPricingStacksTest, TheStoredFormKeepsItsMembersAndTexts) {
    // Not initialized, so the times still have their never-set values, which the texts below show.
    auto item = MakeItem(3, 10, false);
    auto list = engine::Json::parse(item->Serialize());
    ASSERT_EQ(list.size(), 1u);
    std::vector<std::string> keys;
    for (auto it = list[0].begin(); it != list[0].end(); ++it) keys.push_back(it.key());
    // The order counts as well as the names, so the JSON type has to keep members in the order
    // they were written.
    EXPECT_EQ(keys, (std::vector<std::string>{"Price", "LimitedQuantity", "MaxStack", "MinutesToReload",
                                              "NextStackAvailableAt", "NextStackAvailableAtTimeSpan", "LastBoughtTime",
                                              "NextStackTime", "CurrentStack", "Available"}));
    EXPECT_EQ(list[0]["LastBoughtTime"], "0001-01-01T00:00:00");
    EXPECT_EQ(list[0]["NextStackAvailableAtTimeSpan"], "00:00:00");

    // The days part appears only when needed: 26 hours are 1 day and 2 hours, "1.02:00:00". A
    // fraction has seven digits, so 7 microseconds give ".0000070", and it is left out when zero.
    struct Span {
        std::chrono::microseconds span;
        const char* text;
    } spans[] = {
        {90s, "00:01:30"}, {-(26h), "-1.02:00:00"}, {1500ms, "00:00:01.5000000"}, {3min + 7us, "00:03:00.0000070"}};
    for (auto& s : spans) EXPECT_EQ(FormatTimeSpan(s.span), s.text);

    for (ShopTime t : {clock.now, clock.now + 123456us, kNeverSetShopTime}) {
        std::string text = FormatShopTime(t);
        EXPECT_EQ(ParseShopTime(text), t) << text;
    }
    // 10:00 at an offset of +01:00 is 09:00 UTC, the fake clock's starting time.
    EXPECT_EQ(ParseShopTime("2026-12-26T10:00:00+01:00"), clock.now);
    // Bad text gives an empty result, not an exception: month 13, a space in place of the T, and
    // an incomplete offset are all refused.
    for (const char* bad : {"", "2026-13-01T00:00:00", "2026-12-26 09:00:00", "2026-12-26T09:00:00+1", "x"})
        EXPECT_EQ(ParseShopTime(bad), std::nullopt) << bad;
}

TEST_F(ShopPricingStacksTest, ABrokenStoredEntryKeepsTheAssetValuesAndNeverStopsTheStart) {
    // Text that is not a JSON list is logged; bad members inside a list are passed over quietly. A
    // count too large for int is ignored, while -40 is raised to 0.
    struct Case {
        const char* stored;
        int stack;
        bool logged;
    } cases[] = {
        {"not json", 3, true},
        {"{\"CurrentStack\": 1}", 3, true},
        {"[]", 3, false},
        {"[{\"CurrentStack\": \"two\", \"LastBoughtTime\": 5}]", 3, false},
        {"[{\"CurrentStack\": 99999999999, \"Available\": true}]", 3, false},
        {"[{\"CurrentStack\": -40, \"LastBoughtTime\": \"9999-12-31T23:59:59+14:00\"}]", 0, false},
        {"[7, null]", 3, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.stored);
        engine::Prefs::DeleteAll();
        engine::Prefs::SetString("gems_video", c.stored);
        engine::LogCapture log;
        auto item = MakeItem();
        EXPECT_EQ(P(*item).CurrentStack(), c.stack);
        EXPECT_EQ(log.Contains("gems_video"), c.logged);
        // A first Tick on the restored times has to get through too, even with a last purchase at
        // the end of year 9999.
        item->Tick();
    }
}

// The free pricing has a stack of 1, so the first purchase moves the item on to the second
// pricing. The bought limit of 2 counts purchases across both.
TEST_F(ShopPricingStacksTest, TheFirstAvailablePricingIsCurrentAndTheBoughtLimitEndsTheItem) {
    FreeCurrency free;
    free.Name = "Free";
    AdCurrency gems;
    gems.Name = "Gems";
    CountingItem item;
    item.SetId("cash_small");
    item.SetClock(&clock);
    item.LimitedBoughtCount = true;
    item.MaxBoughtCount = 2;
    AddPricing(item, &free, 0, true, 1, 30);
    AddPricing(item, &gems, 100);
    item.Initialize();
    EXPECT_EQ(item.CurrentCurrency(), &free);
    EXPECT_EQ(item.Currencies(), (std::vector<const Currency*>{&free, &gems}));
    // A currency counts as available even while an earlier pricing is the current one.
    EXPECT_TRUE(item.AvailableFor(&gems));

    item.OnItemBoughtSucceeded();
    EXPECT_EQ(item.CurrentPricing(), &item.Pricings[1]);
    EXPECT_EQ(item.ReloadingPricing(), &item.Pricings[0]);
    EXPECT_FALSE(item.BoughtLimitExhausted());
    // The qualified call skips AdCurrency's override and reaches the base text, the name followed
    // by the price without needless decimals.
    EXPECT_EQ(gems.Currency::GetPriceTextFor(item), "Gems100");
    EXPECT_EQ(gems.GetPriceTextFor(item), "Gems") << "an advert shows its name alone";
    item.Pricings[1].Price = 2.5f;
    EXPECT_EQ(gems.Currency::GetPriceTextFor(item), "Gems2.5");

    item.OnItemBoughtSucceeded();
    EXPECT_TRUE(item.BoughtLimitExhausted());
    // The bought count has a key of its own, apart from the pricing list stored under the item's
    // id.
    EXPECT_EQ(engine::Prefs::GetString("local:cash_smallBoughtCount"), "2");
    item.ResetSavesToCurrentState();
    EXPECT_FALSE(item.BoughtLimitExhausted());
}

}  // namespace
