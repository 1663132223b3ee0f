#include "BuyingZoneFixture.h"

#include "game/construction/flow/ALevelSegmentFinisher.h"
#include "game/construction/zones/BuyingZoneSaver.h"
#include "game/construction/zones/BuyingZoneView.h"
#include "game/foundation/save/SaveTypes.h"

#include "engine/canvas/Graphic.h"
#include "engine/core/Log.h"

#include <climits>
#include <cmath>
#include <string>

namespace {

using unittest::BuyingZoneFixture;

class BuyingZoneResumeTest : public BuyingZoneFixture {
protected:
    // A zone as a reload builds it: the saver gets its record before the level starts.
    game::BuyingZone* ReloadedZone(int price, float duration, const game::BuyingZoneState& record) {
        MakeZone(price, duration);
        saver = container.InstantiateComponent<game::BuyingZoneSaver>(zone->gameObject());
        saver->Deserialize(record);
        Frames(1);  // the saver starts
        return zone;
    }
    static game::BuyingZoneState Record(int priceRemaining, float durationRemaining, int ticks) {
        game::BuyingZoneState s;
        s.PriceRemaining = priceRemaining;
        s.DurationRemaining = durationRemaining;
        s.TicksCount = ticks;
        return s;
    }
    game::BuyingZoneSaver* saver = nullptr;
};

TEST_F(BuyingZoneResumeTest, APartlyPaidZoneResumesPausedAndTakesOnlyTheRest) {
    wallet.balance = 100;
    std::vector<float> shares;
    MakeZone(100, 10);
    auto c = zone->OnProcessUpdated.Subscribe([&](float s) { shares.push_back(s); });
    zone->ResumeFrom(30, 1.5f, 70);
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_FLOAT_EQ(shares[0], 0.7f);
    EXPECT_FLOAT_EQ(zone->DurationRemaining(), 1.5f);
    TimerFrame(1.0f);  // paused until the player comes
    EXPECT_EQ(wallet.balance, 100);

    EnterAndStand();
    TimerFrame(0.75f);
    EXPECT_EQ(wallet.balance, 85);  // half the remaining time, half the rest
    TimerFrame(0.75f);
    EXPECT_TRUE(zone->Bought());
    EXPECT_EQ(wallet.balance, 70);
    EXPECT_EQ(zone->TicksCount(), 100);
}

// Paid in full with time still on the clock, then reloaded: no division by zero, nothing more to pay,
// and the purchase completes.
TEST_F(BuyingZoneResumeTest, AFullyPaidZoneReloadsAsPaidAndCompletesWithoutTakingMoney) {
    wallet.balance = 50;
    ReloadedZone(100, 10, Record(0, 0.8f, 100));
    EXPECT_FLOAT_EQ(zone->PaidShare(), 1.0f);
    EXPECT_FLOAT_EQ(zone->DurationRemaining(), 0.8f);
    EnterAndStand();
    TimerFrame(0.5f);
    TimerFrame(0.5f);
    EXPECT_TRUE(zone->Bought());
    EXPECT_EQ(wallet.balance, 50);
    EXPECT_EQ(completions, 1);
}

TEST_F(BuyingZoneResumeTest, ARestSavedAfterItsTimeRanOutIsTakenAtTheZonesRate) {
    wallet.balance = 50;
    ReloadedZone(4, 2, Record(2, 0, 2));  // half a second per unit, as the zone is authored
    EXPECT_FLOAT_EQ(zone->DurationRemaining(), 1.0f);
    EnterAndStand();
    TimerFrame(0.5f);
    EXPECT_EQ(wallet.balance, 49);
    TimerFrame(0.5f);
    EXPECT_TRUE(zone->Bought());
    EXPECT_EQ(wallet.balance, 48);
}

// What the saver writes is what a reload resumes: a player who paid part, left, and reloaded pays only
// the rest; one who paid everything pays nothing again. (A zone bought before the reload comes back
// bought: below.)
TEST_F(BuyingZoneResumeTest, TheSaversRecordResumesWithoutPayingTwice) {
    struct Case {
        const char* name;
        float paidFor;  // seconds of the 2 s the first visit stood for
        int paidAfterReload;
    };
    for (auto c : {Case{"half", 1.0f, 2}, Case{"paid with time left", 1.9f, 0}}) {
        SCOPED_TRACE(c.name);
        wallet.balance = 100;
        MakeZone(4, 2);
        auto* first = container.InstantiateComponent<game::BuyingZoneSaver>(zone->gameObject());
        Frames(1);
        EnterAndStand();
        TimerFrame(c.paidFor);
        Exit();
        game::BuyingZoneState record = first->Serialize();
        const int paidBefore = 100 - wallet.balance;
        EXPECT_EQ(paidBefore, 4 - record.PriceRemaining);

        ReloadedZone(4, 2, record);
        EXPECT_FALSE(zone->Bought());
        EnterAndStand();
        TimerFrame(2.0f);
        EXPECT_TRUE(zone->Bought());
        EXPECT_EQ(100 - wallet.balance - paidBefore, c.paidAfterReload);
        EXPECT_EQ(100 - wallet.balance, 4);
    }
}

// Bought, saved and reloaded: the zone is bought again at once, switched off, and nothing announces the
// purchase a second time; its step's finisher learns it even when it started before the saver. Shown
// again by its step and walked over, it takes nothing and completes nothing.
TEST_F(BuyingZoneResumeTest, AZoneSavedBoughtComesBackBoughtAndInert) {
    wallet.balance = 100;
    MakeZone(4, 2);
    auto* first = container.InstantiateComponent<game::BuyingZoneSaver>(zone->gameObject());
    Frames(1);
    EnterAndStand();
    TimerFrame(2.0f);
    Exit();
    ASSERT_TRUE(zone->Bought());
    const game::BuyingZoneState record = first->Serialize();
    ASSERT_EQ(wallet.balance, 96);
    completions = 0;
    buyers.clear();

    MakeZone(4, 2);
    auto* step = engine::GameObject::Create("step");
    auto* finisher = container.InstantiateComponent<game::BuySegmentFinisher>(*step);
    finisher->buyingZone = engine::Ref(zone);
    int finishTasks = 0, finished = 0;
    auto tasks = zone->FinishTask.Subscribe([&] { ++finishTasks; });
    auto steps = finisher->OnFinished().Subscribe([&] { ++finished; });
    saver = container.InstantiateComponent<game::BuyingZoneSaver>(zone->gameObject());
    saver->Deserialize(record);
    Frames(1);  // the finisher starts first, then the saver

    EXPECT_TRUE(zone->Bought());
    EXPECT_FALSE(zone->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(zone->PaidShare(), 1.0f);
    EXPECT_TRUE(finisher->Finished());
    EXPECT_EQ(finished, 1);

    zone->gameObject().SetActive(true);
    EnterAndStand();
    TimerFrame(2.0f);
    TimerFrame(2.0f);
    Exit();
    EXPECT_EQ(wallet.balance, 96);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(buyers.empty());
    EXPECT_EQ(finishTasks, 0);
    EXPECT_EQ(finished, 1);
    const game::BuyingZoneState again = saver->Serialize();
    EXPECT_EQ(again.PriceRemaining, 0);
    EXPECT_EQ(again.TicksCount, 4);
}

TEST_F(BuyingZoneResumeTest, ABoughtZoneIsSavedAsPaidEvenIfItsLastRecordWasNot) {
    wallet.balance = 100;
    ReloadedZone(4, 2, Record(3, 1.5f, 1));
    EnterAndStand();
    TimerFrame(0.75f);
    TimerFrame(0.75f);
    ASSERT_TRUE(zone->Bought());
    game::BuyingZoneState record = saver->Serialize();
    EXPECT_EQ(record.PriceRemaining, 0);
    EXPECT_EQ(record.TicksCount, 4);
}

TEST_F(BuyingZoneResumeTest, AnEmptyRecordLeavesTheZoneFresh) {
    wallet.balance = 100;
    ReloadedZone(4, 2, Record(0, 0, 0));
    EXPECT_EQ(zone->PriceRemaining(), 4);
    EXPECT_FLOAT_EQ(zone->DurationRemaining(), 2.0f);
    EXPECT_FLOAT_EQ(zone->PaidShare(), 0.0f);
}

TEST_F(BuyingZoneResumeTest, TheViewShowsTheShareAndTheShortPriceOwed) {
    wallet.balance = 10000;
    MakeZone(4000, 4);
    auto* canvasObject = engine::GameObject::Create("label", &zone->transform());
    auto* image = canvasObject->AddComponent<engine::Image>();
    auto* text = engine::GameObject::Create("text", &canvasObject->transform())->AddComponent<engine::Text>();
    auto* locked = engine::GameObject::Create("locked", &zone->transform());
    auto* view = canvasObject->AddComponent<game::BuyingZoneView>();
    view->image = image;
    view->text = text;
    view->lockedView = locked;
    Frames(1);
    EXPECT_EQ(text->text(), "$4.00k");
    EXPECT_FALSE(locked->activeSelf());
    EnterAndStand();
    TimerFrame(1.0f);
    EXPECT_FLOAT_EQ(image->fillAmount, 0.25f);
    EXPECT_EQ(text->text(), "$3.00k");
    zone->Lock();
    EXPECT_TRUE(locked->activeSelf());
}

}  // namespace

namespace {

// Saved values outside what the zone can hold are bounded with one line naming the field: a rest
// below nothing never gives the zone away, and no counter runs past its end.
TEST_F(BuyingZoneResumeTest, SavedValuesOutsideTheZonesPriceAreBoundedWithOneLine) {
    struct Case {
        int remaining;
        int ticks;
        const char* field;
        float paidShare;
        int ticksAfter;
    };
    for (const Case& c : {Case{-5, 40, "PriceRemaining", 0.0f, 0}, Case{30, INT_MIN, "TicksCount", 0.0f, 0},
                          Case{30, INT_MAX, "TicksCount", 1.0f, 100}, Case{INT_MAX, 3, "PriceRemaining", 0.0f, 0}}) {
        SCOPED_TRACE(c.field);
        MakeZone(100, 10);
        engine::LogCapture log;
        zone->ResumeFrom(c.remaining, 1.5f, c.ticks);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(std::string("field '") + c.field + "'"));
        EXPECT_FLOAT_EQ(zone->PaidShare(), c.paidShare);
        EXPECT_EQ(zone->TicksCount(), c.ticksAfter);
        EXPECT_FALSE(zone->Bought());
    }
}

}  // namespace
