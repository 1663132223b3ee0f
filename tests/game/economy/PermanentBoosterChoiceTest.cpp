/*
 * Follows a booster choice from the roll to the saved record: offers are drawn by weight without
 * repeats, a chosen one raises its kind, asks for a save and goes out as a signal, and a watched
 * advert buys another roll. The fixture owns the settings, saver and scheduler and lends them to
 * the system, so a test can edit a row or the record directly and see the effect on the next call.
 * Rolls draw from the engine's shared random generator, so tests that expect exact offers seed it
 * first.
 */
#include "tests/game/monetization/AdsFixture.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/economy/boosters/PermanentBoostersSystem.h"
#include "game/foundation/save/SaveRecords.h"

#include <climits>
#include <map>
#include <memory>

using namespace game;
using T = PermanentBoosterType;

namespace {

// Counts save requests and writes nothing, which lets a test check that one choice asks for one
// save.
struct CountingScheduler : ISaveScheduler {
    int saves = 0;
    void ScheduleSave() override { ++saves; }
};

PermanentBoosterValue Offer(T type, float coefficient, int weight) { return {type, coefficient, weight}; }

// The booster system on the real advert stack (the placeholder backend behind the facade), with offers
// set per test and a fresh initial record.
class PermanentBoosters : public adstest::AdsFixture {
protected:
    // The signal is declared before anyone subscribes to it, and Install runs before the system is
    // built, because the system takes the fixture's advertiser and a service resolved from its
    // container.
    PermanentBoosters() {
        bus->DeclareSignal<PermanentBoosterSelected>();
        selected_ = bus->Subscribe<PermanentBoosterSelected>(
            [this](const PermanentBoosterSelected& s) { selected.push_back(s.BoosterValue); });
        Install();
        saver.PrepareInitial();
        // The row used for levels without their own: two light offers and one heavy one, with a
        // drop count fixed at 2 by equal bounds. Building appears twice with different
        // coefficients, so offers are told apart by their whole value and not by kind alone.
        settings.DefaultBoostersValue = {
            0, {Offer(T::Building, 0.1f, 1), Offer(T::MoveSpeed, 0.1f, 1), Offer(T::Building, 0.2f, 8)}, {2, 2}};
        system = std::make_unique<PermanentBoostersSystem>(PermanentBoostersSystem::Dependencies{
            settings, *advertiser, saver, scheduler, checker, *bus, container.Resolve<ICoroutineProvider>()});
    }

    PermanentBoostersSettings settings;
    PermanentBoostersSaver saver;
    CountingScheduler scheduler;
    PermanentBoostersAccessibilityChecker checker;
    // Declared after the settings, saver, scheduler and checker it is given, so it is destroyed
    // before them.
    std::unique_ptr<PermanentBoostersSystem> system;
    std::vector<PermanentBoosterValue> selected;

private:
    // Declared last and so destroyed first, before the vector its handler appends to.
    engine::Connection selected_;
};

TEST_F(PermanentBoosters, WeightedRollGivesDistinctOffersMostlyTheHeavyOne) {
    engine::Random::Seed(2024);
    int heavy = 0;
    const int rolls = 1000;
    for (int i = 0; i < rolls; ++i) {
        auto dropped = system->Roll(7);
        EXPECT_EQ(dropped.Level, 7);
        ASSERT_EQ(dropped.DroppedBoosters.size(), 2u);
        EXPECT_FALSE(dropped.DroppedBoosters[0] == dropped.DroppedBoosters[1]);
        // Only the 0.2 offer is above 0.15 and a roll holds no repeats, so each roll adds at most
        // 1 and the sum counts rolls.
        for (auto& offer : dropped.DroppedBoosters) heavy += offer.Coefficient > 0.15f;
    }
    // Left in 97.8% of rolls by the weights 1, 1 and 8.
    EXPECT_GT(heavy, rolls * 95 / 100);
    // The heavy offer is missed only when both light ones are drawn: 2/10 for the first, then 1/9
    // for the other, about 22 of 1000 rolls. A full 1000 would mean the light weights had no
    // effect.
    EXPECT_LT(heavy, rolls);

    engine::Random::Seed(5);
    auto first = system->Roll(1).DroppedBoosters;
    engine::Random::Seed(5);
    EXPECT_EQ(system->Roll(1).DroppedBoosters, first) << "the same seed rolls the same offers";
}

// Draw order is part of the expectation. In the first case GolfMoney is not accessible, Building
// holds the whole weight of 5 and goes first, then MoveSpeed is left with a total of 0 and is
// taken as the first remaining offer.
TEST_F(PermanentBoosters, RollEdgeCases) {
    struct Case {
        const char* what;
        std::vector<PermanentBoosterValue> offers;
        DropCountRange count;
        std::vector<PermanentBoosterValue> expected;  // in draw order
    } cases[] = {
        {"more wanted than accessible: every accessible one",
         {Offer(T::Building, 1, 5), Offer(T::GolfMoney, 1, 5), Offer(T::MoveSpeed, 1, 0)},
         {3, 5},
         {Offer(T::Building, 1, 5), Offer(T::MoveSpeed, 1, 0)}},
        {"weights totalling 0: the first offer each time",
         {Offer(T::MoveSpeed, 1, 0), Offer(T::Building, 2, 0), Offer(T::Building, 3, -4)},
         {2, 2},
         {Offer(T::MoveSpeed, 1, 0), Offer(T::Building, 2, 0)}},
        {"weights whose sum passes the 32-bit top",
         {Offer(T::MoveSpeed, 1, INT_MAX), Offer(T::Building, 2, INT_MAX), Offer(T::Building, 3, INT_MAX)},
         {1, 1},
         {Offer(T::MoveSpeed, 1, INT_MAX)}},
        {"only activity money the level area lacks: nothing",
         {Offer(T::GolfMoney, 1, 1), Offer(T::ParkingMoney, 1, 1), Offer(T::GarbageMoney, 1, 1)},
         {1, 3},
         {}},
        {"a count range written backwards", {Offer(T::Building, 1, 1)}, {1, 0}, {}},
    };
    for (auto& c : cases) {
        // The row is replaced after the system was built, so the system has to read the settings
        // at roll time. Reseeding in each round keeps one case's draws from shifting the next.
        settings.BoosterLevels = {{4, c.offers, c.count}};
        engine::Random::Seed(11);
        auto dropped = system->Roll(4).DroppedBoosters;
        if (c.count.x > c.count.y) {
            // 0 or 1 offers, never more than the larger bound.
            EXPECT_LE(dropped.size(), 1u) << c.what;
            continue;
        }
        EXPECT_EQ(dropped, c.expected) << c.what;
    }
}

// The count is of accessible offers and not of how many a roll drops: the default row drops 2 but
// reports 3, while the row for level 2 loses GolfMoney and reports 1.
TEST_F(PermanentBoosters, LevelsWithoutARowUseTheDefaultAndCountOnlyAccessibleOffers) {
    settings.BoosterLevels = {{2, {Offer(T::GolfMoney, 1, 1), Offer(T::MoveSpeed, 1, 1)}, {1, 1}}};
    EXPECT_EQ(system->BoostersCountFor(2), 1);
    EXPECT_EQ(system->BoostersCountFor(3), 3) << "the default row";
    engine::Random::Seed(1);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(system->Roll(2).DroppedBoosters, (std::vector{Offer(T::MoveSpeed, 1, 1)}));
}

// A kind starts at level 1 with no boost. Each choice adds one level and its coefficient, so two
// choices of 0.1 give level 3 and a boost of 0.2, compared with a tolerance because the sum is in
// floats.
TEST_F(PermanentBoosters, ChoosingRaisesTheKindSavesAndTellsTheGame) {
    int changed = 0;
    auto c = system->BoostersChanged().Subscribe([&] { ++changed; });
    EXPECT_EQ(system->GetLevelOf(T::MoveSpeed), 1);
    EXPECT_EQ(system->GetBoostedValueFor(T::MoveSpeed), 0);
    system->AddPermanentBooster(2, Offer(T::MoveSpeed, 0.1f, 3));
    system->AddPermanentBooster(3, Offer(T::MoveSpeed, 0.1f, 3));
    EXPECT_EQ(system->GetLevelOf(T::MoveSpeed), 3);
    EXPECT_NEAR(system->GetBoostedValueFor(T::MoveSpeed), 0.2f, 1e-6f);
    EXPECT_EQ(system->GetLevelOf(T::Building), 1) << "other kinds stay";
    EXPECT_EQ(scheduler.saves, 2);
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(selected, (std::vector{Offer(T::MoveSpeed, 0.1f, 3), Offer(T::MoveSpeed, 0.1f, 3)}));

    // A kind the record lacks starts at level 1 with the chosen amount; None is never boosted otherwise.
    EXPECT_EQ(system->GetBoostedValueFor(T::None), 0);
    system->AddPermanentBooster(4, Offer(T::None, 0.5f, 1));
    EXPECT_EQ(system->GetLevelOf(T::None), 1);
    EXPECT_NEAR(system->GetBoostedValueFor(T::None), 0.5f, 1e-6f);

    // Writes the level straight into the saver's record, which the system also reads. One more
    // increment from here would overflow an int.
    saver.Save().Boosters.Find(T::Building)->Level = INT_MAX;
    system->AddPermanentBooster(5, Offer(T::Building, 1, 1));
    EXPECT_EQ(system->GetLevelOf(T::Building), INT_MAX) << "a level at the top stays there";
}

TEST_F(PermanentBoosters, RerollWaitsForTheAdvertAndRollsOnlyForAReward) {
    // The placeholder network is still starting: no advert, no reroll, nothing shown.
    auto early = system->WatchAdToRoll(3);
    // The future is already complete but holds no value, so a caller must check for a value even
    // when the result is ready.
    ASSERT_TRUE(early.ready());
    EXPECT_FALSE(early.value().has_value());
    EXPECT_EQ(provider->Window(), nullptr);

    WaitUntilReady();
    struct Case {
        const char* button;
        bool rerolled;
    } cases[] = {{"Watch", true}, {"Cancel", false}};
    for (auto c : cases) {
        auto reroll = system->WatchAdToRoll(3);
        Frames(1);
        EXPECT_FALSE(reroll.ready()) << "waits for the advert";
        Press(c.button);
        // The answer to the advert window reaches the future over the following frames and not
        // inside the press.
        Frames(2);
        ASSERT_TRUE(reroll.ready()) << c.button;
        ASSERT_EQ(reroll.value().has_value(), c.rerolled) << c.button;
        // Cancel also completes the future, with an empty result, so it must not be dereferenced
        // in that case.
        if (c.rerolled) {
            EXPECT_EQ(reroll.value()->Level, 3);
            EXPECT_EQ(reroll.value()->DroppedBoosters.size(), 2u);
        }
    }
    EXPECT_TRUE(selected.empty()) << "a reroll chooses nothing";
}

// No wait for the network here: an exempt player gets the reroll without an advert window, even
// while adverts are still starting.
TEST_F(PermanentBoosters, RerollForAnExemptPlayerRollsAtOnce) {
    container.Resolve<IAdDisabler>().RemoveRewardedAds();
    auto reroll = system->WatchAdToRoll(3);
    Frames(1);
    ASSERT_TRUE(reroll.ready());
    ASSERT_TRUE(reroll.value().has_value());
    EXPECT_EQ(reroll.value()->DroppedBoosters.size(), 2u);
    EXPECT_EQ(provider->Window(), nullptr);
}

TEST(PermanentBoostersRecord, SavedByKindNameAndReadBackSkippingUnknownKinds) {
    PermanentBoostersSaver saver;
    saver.PrepareInitial();
    saver.Save().Boosters.Find(T::MoveSpeed)->Level = 3;
    saver.Save().Boosters.Find(T::MoveSpeed)->Coefficient = 0.25f;
    // The exact text fixes the key names and the order of kinds. The coefficient 0.25 has an exact
    // binary form, so it prints without rounding digits.
    auto json = WriteRecord(saver.Serialize());
    EXPECT_EQ(json.dump(), R"({"Boosters":{"GarbageMoney":{"Level":1,"Coefficient":0.0},"Building":{"Level":1,)"
                           R"("Coefficient":0.0},"MoveSpeed":{"Level":3,"Coefficient":0.25},"ParkingMoney":)"
                           R"({"Level":1,"Coefficient":0.0},"GolfMoney":{"Level":1,"Coefficient":0.0}}})");

    auto* type = SaveRecordTypes::FindByName("PermanentBoosters");
    ASSERT_NE(type, nullptr);
    auto record = type->create();
    // Has to exist before the read, since it counts the messages logged during it.
    engine::LogCapture log;
    engine::LoadContext ctx;
    ctx.path = "save.dat";
    // One known kind and two unknown names. The comma-joined pair counts as a single unknown name
    // and is not split into two kinds.
    auto text = engine::Json::parse(
        R"({"Boosters":{"MoveSpeed":{"Level":3,"Coefficient":0.25},"Jetpack":{"Level":9},"Building, MoveSpeed":{}}})");
    type->read(text, *record, ctx);
    auto& read = static_cast<PermanentBoostersSave&>(*record);
    // Kinds absent from the text are not filled in with initial values, so only MoveSpeed remains.
    ASSERT_EQ(read.Boosters.size(), 1u);
    EXPECT_EQ(read.Boosters.Find(T::MoveSpeed)->Level, 3);
    EXPECT_EQ(log.CountContaining("no booster kind of that name"), 2);
}

}  // namespace
