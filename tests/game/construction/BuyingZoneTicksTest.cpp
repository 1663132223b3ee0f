#include "BuyingZoneFixture.h"

namespace {

using unittest::BuyingZoneFixture;

class BuyingZoneTicksTest : public BuyingZoneFixture {};

// Price 4 over 2 s is half a second per unit; frames of 1.25 s take 2.5 units' worth, which rounds to 2,
// and the update on which the time runs out takes the rest.
TEST_F(BuyingZoneTicksTest, StandingStillPaysInTicksAndTheLastTickTakesTheRest) {
    wallet.balance = 10;
    MakeZone(4, 2);
    std::vector<float> shares;
    auto c = zone->OnProcessUpdated.Subscribe([&](float s) { shares.push_back(s); });

    EnterAndStand();
    TimerFrame(1.25f);
    EXPECT_EQ(zone->TicksCount(), 2);
    EXPECT_EQ(zone->PriceRemaining(), 2);
    EXPECT_EQ(wallet.balance, 8);
    EXPECT_FALSE(zone->Bought());

    TimerFrame(1.25f);
    EXPECT_EQ(zone->TicksCount(), 4);
    EXPECT_EQ(zone->PriceRemaining(), 0);
    EXPECT_EQ(wallet.balance, 6);
    EXPECT_EQ(shares, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_TRUE(zone->Bought());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(completedZone, zone);
    EXPECT_EQ(buyers, std::vector<game::Player*>{player});
    EXPECT_FALSE(zone->gameObject().activeSelf());
    EXPECT_EQ(wallet.refusedTakes, 0);
}

TEST_F(BuyingZoneTicksTest, TakesHalvesToTheEvenCount) {
    struct Case {
        float frame;
        int taken;
    };
    // Price 8 over 4 s: half a second per unit.
    for (auto c : {Case{1.25f, 2}, Case{1.75f, 4}, Case{0.75f, 2}, Case{0.4f, 0}}) {
        SCOPED_TRACE(c.frame);
        wallet.balance = 100;
        MakeZone(8, 4);
        EnterAndStand();
        TimerFrame(c.frame);
        EXPECT_EQ(zone->TicksCount(), c.taken);
        EXPECT_EQ(wallet.balance, 100 - c.taken);
        Exit();
    }
}

TEST_F(BuyingZoneTicksTest, NothingIsTakenWhileTheBuyerWalksOnlyOnceItStops) {
    wallet.balance = 100;
    MakeZone(4, 2);
    Walk();
    Enter();
    WaitForStart();
    TimerFrame(1.0f);
    EXPECT_EQ(zone->TicksCount(), 0);
    EXPECT_EQ(wallet.balance, 100);

    Stop();
    WaitForStart();
    TimerFrame(1.0f);
    EXPECT_EQ(zone->TicksCount(), 2);
    // Walking about inside the zone after that does not pause it.
    Walk();
    TimerFrame(0.5f);
    EXPECT_EQ(zone->TicksCount(), 3);
}

TEST_F(BuyingZoneTicksTest, LeavingBeforeTheStartDelayTakesNothing) {
    wallet.balance = 100;
    MakeZone(4, 2);
    Enter();
    Frames(10);  // 0.2 s of the 0.5 s delay
    Exit();
    WaitForStart();
    TimerFrame(1.0f);
    EXPECT_EQ(zone->TicksCount(), 0);
    EXPECT_FLOAT_EQ(zone->DurationRemaining(), 2.0f);  // no timer was made
    EXPECT_EQ(leftZone, 1);
    EXPECT_EQ(wallet.balance, 100);
}

// Half the price in the wallet: it is taken, the zone pauses and says so, standing on changes nothing,
// and coming back with more money continues where it stopped.
TEST_F(BuyingZoneTicksTest, RunningOutOfMoneyPausesAndTheNextVisitTakesTheRest) {
    wallet.balance = 5;
    MakeZone(10, 1);  // a tenth of a second per unit
    std::vector<float> shares;
    auto c = zone->OnProcessUpdated.Subscribe([&](float s) { shares.push_back(s); });
    EnterAndStand();
    for (int i = 0; i < 4; ++i) TimerFrame(0.2f);
    EXPECT_EQ(zone->TicksCount(), 5);
    EXPECT_EQ(wallet.balance, 0);
    EXPECT_GE(notEnoughMoney, 1);
    EXPECT_FLOAT_EQ(shares.back(), 0.5f);

    const int ticksBefore = zone->TicksCount();
    WaitForStart();
    for (int i = 0; i < 5; ++i) TimerFrame(0.2f);
    EXPECT_EQ(zone->TicksCount(), ticksBefore);
    EXPECT_FALSE(zone->Bought());

    wallet.balance = 20;
    Exit();
    EnterAndStand();
    for (int i = 0; i < 4; ++i) TimerFrame(0.2f);
    EXPECT_TRUE(zone->Bought());
    EXPECT_EQ(zone->TicksCount(), 10);
    EXPECT_EQ(wallet.balance, 15);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(wallet.refusedTakes, 0);
}

// The time runs out while the wallet cannot pay the rest: no unpaid purchase. The zone stays paused and
// unbought, and the next visit with money takes exactly what is owed.
TEST_F(BuyingZoneTicksTest, TimeRunningOutUnpaidNeverCompletesThePurchase) {
    wallet.balance = 3;
    MakeZone(4, 2);
    EnterAndStand();
    TimerFrame(1.25f);  // takes 2
    TimerFrame(1.25f);  // the last update: 2 owed, 1 in the wallet
    EXPECT_FALSE(zone->Bought());
    EXPECT_TRUE(zone->gameObject().activeSelf());
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(zone->PriceRemaining(), 2);
    EXPECT_GT(zone->DurationRemaining(), 0.0f);

    wallet.balance = 50;
    Exit();
    EnterAndStand();
    TimerFrame(1.25f);
    EXPECT_TRUE(zone->Bought());
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(zone->TicksCount(), 4);
    EXPECT_EQ(wallet.balance, 48);
}

TEST_F(BuyingZoneTicksTest, LeavingAfterPayingInFullStillCompletesOutside) {
    wallet.balance = 100;
    MakeZone(4, 2);
    EnterAndStand();
    TimerFrame(1.9f);  // 3.8 units' worth: all 4 taken, 0.1 s still to run
    EXPECT_EQ(zone->PriceRemaining(), 0);
    Exit();
    EXPECT_FALSE(zone->Bought());
    TimerFrame(0.2f);
    EXPECT_TRUE(zone->Bought());
    EXPECT_EQ(wallet.balance, 96);
    EXPECT_EQ(buyers, std::vector<game::Player*>{player});
}

TEST_F(BuyingZoneTicksTest, AnEmptyWalletAtTheStartSaysSo) {
    wallet.balance = 0;
    MakeZone(4, 2);
    EnterAndStand();
    EXPECT_EQ(notEnoughMoney, 1);
    TimerFrame(1.0f);
    EXPECT_EQ(zone->TicksCount(), 0);
    EXPECT_EQ(wallet.refusedTakes, 0);
}

TEST_F(BuyingZoneTicksTest, ALockedZoneIgnoresThePlayer) {
    wallet.balance = 100;
    MakeZone(4, 2);
    zone->Lock();
    EnterAndStand();
    TimerFrame(1.0f);
    EXPECT_EQ(zone->TicksCount(), 0);
    zone->Unlock();
    EnterAndStand();
    TimerFrame(1.0f);
    EXPECT_EQ(zone->TicksCount(), 2);
}

TEST_F(BuyingZoneTicksTest, ReturnAndTopUpMoney) {
    MakeZone(100, 2);
    int returned = 0;
    auto c = zone->MoneyReturned.Subscribe([&] { ++returned; });
    struct Case {
        int balance;
        int after;
        int events;
    };
    for (auto t : {Case{40, 100, 1}, Case{120, 120, 0}}) {
        wallet.balance = t.balance;
        returned = 0;
        zone->GiveMissingMoney();
        EXPECT_EQ(wallet.balance, t.after) << t.balance;
        EXPECT_EQ(returned, t.events) << t.balance;
    }
    wallet.balance = 0;
    zone->ReturnMoney();
    EXPECT_EQ(wallet.balance, 100);
}

}  // namespace
