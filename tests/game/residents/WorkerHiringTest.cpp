/*
 * Drives a worker slot from hire to top speed and through a save and reload, using real zones,
 * leveling and saveable on a fixture's container, timers and wallets. MakeSlot wires one slot
 * while it is inactive and then switches it on; the tests complete purchases on its zones, move
 * time with Seconds or PayFor, and read back the speed, the label and which zones show. The
 * fixture's subscriptions record saves and hires on the way. Purchases act in two stages, some
 * effects at once and the rest after the slot's two-second delay, so the order of buying and
 * ticking matters throughout.
 */
#include "tests/game/construction/BuyingZoneFixture.h"

#include "engine/canvas/Graphic.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/construction/zones/KeysBuyZoneContainer.h"
#include "game/economy/keyzones/KeysZone.h"
#include "game/foundation/commands/Provider.h"
#include "game/foundation/levels/LevelInstanceParent.h"
#include "game/foundation/levelstate/LevelSaveable.h"
#include "game/residents/bots/BotLeveling.h"
#include "game/residents/bots/BotSignals.h"
#include "game/unit/movement/Unit.h"
#include "game/unit/movement/UnitMovementStatsRegulator.h"
#include "game/unit/movement/UnitTeleportation.h"

#include <filesystem>
#include <string>
#include <vector>

namespace workerhiring {

using engine::GameObject;

using unittest::FakeKeysWallet;

// One worker slot as a level holds it: the hire zone, the hidden bot, its speed levels with their
// upgrade spot and label, and its saveable.
class WorkerHiringTest : public unittest::BuyingZoneFixture {
protected:
    WorkerHiringTest() {
        // The resource root is global state, so the old one is kept for the destructor; the zone
        // templates that MakeSlot names are then looked up under the fixture directory.
        previousRoot_ = engine::Resources::Root();
        engine::Resources::SetRoot(std::filesystem::path(STOREYLINE_FIXTURES_DIR) / "activities");
        container.Bind<game::IInGameCurrencyWallet<game::KeysCurrency>>().FromInstance(
            static_cast<game::IInGameCurrencyWallet<game::KeysCurrency>&>(keys));
        container.BindInstance(factory);
        // No level area: a restored hire is replayed with no player, as a purchase from content is.
        container.BindInterfacesTo<game::Provider<game::LevelInstanceParent>, game::IProvider<game::LevelInstanceParent>>()
            .AsSingle();
        auto& bus = container.Resolve<engine::di::SignalBus>();
        bus.DeclareSignal<game::LevelSaveableUpdated>();
        bus.DeclareSignal<game::LeaveKeyZone>();
        bus.DeclareSignal<game::BotBuy>();
        connections += bus.Subscribe<game::LevelSaveableUpdated>([this] { ++saves; });
        connections += bus.Subscribe<game::BotBuy>([this](game::BotBuy& s) { hired.push_back(s.Bot); });
    }
    ~WorkerHiringTest() override {
        // Whatever was cached came from the fixture root, so the cache is dropped along with the
        // root and later tests do not meet these assets.
        engine::Resources::ClearCache();
        engine::Resources::SetRoot(previousRoot_);
    }

    // Plain pointers into one object tree that own nothing. Destroying root takes the rest with it
    // and leaves them dangling, so after that a test may use only what it copied out, such as a
    // serialized state.
    struct Slot {
        GameObject* root = nullptr;
        GameObject* botObject = nullptr;
        game::Bot* bot = nullptr;
        game::UnitMovement* movement = nullptr;
        game::KeysBuyZoneContainer* hire = nullptr;
        game::BotLeveling* leveling = nullptr;
        game::BotSaveable* saveable = nullptr;
        engine::Text* label = nullptr;
    };

    // Builds a slot in the order a level load would: objects and references first, then the save
    // if there is one, then activation and one frame. A null saved gives a slot nobody has hired
    // yet. The table is taken by value, so a test can pass its own rows without touching kStats.
    Slot MakeSlot(const game::BotState* saved = nullptr, std::vector<game::BotStats> stats = kStats) {
        Slot s;
        s.root = GameObject::Create("CafeWorkerSlot");
        // The slot stays off until its fields are set and any save is applied; activating it
        // earlier would let components start with missing references.
        s.root->SetActive(false);
        s.hire = factory.Create({"Templates/ChargerUpgradeZone"}, {0, 0, 0}, s.root->transform());
        s.hire->BuyZone->SetPrice(100);
        s.hire->BuyZone->Unlock();
        s.botObject = GameObject::Create("CafeWorker", &s.root->transform());
        s.botObject->SetActive(false);
        s.botObject->AddComponent<engine::CharacterController>();
        s.movement = s.botObject->AddComponent<game::UnitMovement>();
        auto* regulator = s.botObject->AddComponent<game::UnitMovementStatsRegulator>();
        s.bot = container.InstantiateComponent<game::Bot>(*s.botObject);
        // What the level designer wires on the hire zone: the purchase shows the bot.
        GameObject* botObject = s.botObject;
        // Captures the object pointer by value because s is a local of this function and the
        // listener outlives the call. The player argument is ignored, so a replayed purchase with
        // no player works too.
        connections += s.hire->BuyZone->BuyEvent.AddListener([botObject](game::Player*) { botObject->SetActive(true); });

        s.leveling = container.InstantiateComponent<game::BotLeveling>(*s.root);
        s.leveling->Stats = std::move(stats);
        s.leveling->movementStatsRegulator = regulator;
        s.leveling->initialKeyBuyZone = s.hire;
        s.leveling->keyBuyZonePrefab.path = "Templates/ChargerUpgradeZone";
        // The tests step around this value: 1.9 seconds is still too early and 2.1 is past it.
        s.leveling->delayBeforeUpgradeZonesAppearance = 2;
        auto* labelObject = GameObject::Create("Label", &s.root->transform());
        s.label = labelObject->AddComponent<engine::Text>();
        auto* view = labelObject->AddComponent<game::BotLevelingView>();
        view->text = s.label;
        view->botLeveling = s.leveling;
        s.saveable = container.InstantiateComponent<game::BotSaveable>(*s.root);
        s.saveable->SetId("CafeWorkerSlot_1");
        s.saveable->keyBuyZone = s.hire;
        s.saveable->bot = s.bot;
        s.saveable->botLeveling = s.leveling;
        // Must come before activation, so that the slot starts from the saved level instead of
        // starting fresh and being changed afterwards.
        if (saved) s.saveable->DeserializeBase(*saved);
        s.root->SetActive(true);
        Frames(1);
        return s;
    }
    // One flag per upgrade zone, in table order. A zone counts as shown only when both its
    // container object and the buying zone's own object are switched on; the state of their
    // parents is not looked at.
    static std::vector<bool> ZonesShown(const Slot& s) {
        std::vector<bool> out;
        for (auto& z : s.leveling->KeysBuyZones())
            out.push_back(z && z->gameObject().activeSelf() && z->BuyZone && z->BuyZone->gameObject().activeSelf());
        return out;
    }
    // Zone i sells row i + 1 of the table, since row 0 is the speed the worker is hired with. The
    // index is not checked, so it must be below the number of rows minus one.
    static game::BuyingZone* Zone(const Slot& s, int i) { return s.leveling->KeysBuyZones()[i]->BuyZone.Get(); }
    void Seconds(float s) {
        // Only the timers advance here, not the world's frames. The small slack keeps rounding in
        // the summed steps from adding one tick too many.
        for (float t = 0; t < s - 1e-4f; t += kDt) timers.Tick(kDt, kDt);
    }
    // The player stands in the zone and pays for the given time of its buy duration.
    void PayFor(game::BuyingZone& z, float seconds) {
        z.collisionTrigger->OnEnter.Invoke(*player);
        // The wait comes before the loop, so the time it takes is not counted in seconds.
        WaitForStart();
        for (float t = 0; t < seconds - 1e-4f; t += kDt) TimerFrame(kDt);
        z.collisionTrigger->OnExit.Invoke(*player);
    }

    // Each row is price, keys and speed: the second upgrade costs 90 and 2 keys and gives 5.5.
    // Three rows make two upgrade zones. It is static because a default argument cannot use an
    // ordinary member.
    static inline const std::vector<game::BotStats> kStats{{0, 0, 3.0f}, {60, 1, 4.0f}, {90, 2, 5.5f}};
    FakeKeysWallet keys;
    game::KeyBuyZoneFactory factory{container};
    int saves = 0;
    // Held as Ref, not as raw pointers, so that a test can ask whether the bot still exists after
    // its slot is destroyed.
    std::vector<engine::Ref<game::Bot>> hired;
    std::filesystem::path previousRoot_;
};

TEST_F(WorkerHiringTest, AHireShowsTheBotAndTheFirstUpgradeAfterTheDelay) {
    Slot s = MakeSlot();
    ASSERT_EQ(s.leveling->KeysBuyZones().size(), 2u);
    EXPECT_FALSE(s.botObject->activeSelf());
    EXPECT_EQ(ZonesShown(s), (std::vector<bool>{false, false})) << "nothing to upgrade before the hire";
    EXPECT_EQ(s.label->text(), "");
    EXPECT_FLOAT_EQ(s.movement->Speed, 3.0f);
    // Zone 1 sells the last row, {90, 2, 5.5}, hence a price of 90 here and 2 keys below.
    EXPECT_EQ(Zone(s, 1)->Price(), 90);
    EXPECT_EQ(s.leveling->KeysBuyZones()[1]->KeysZone->Price(), 2);

    // Setting up the slot may already have raised the counter, so the check is only that the hire
    // raises it further.
    const int savesBefore = saves;
    s.hire->BuyZone->CompleteBuy();
    EXPECT_TRUE(s.botObject->activeSelf());
    EXPECT_GT(saves, savesBefore);
    ASSERT_EQ(hired.size(), 1u);
    EXPECT_EQ(hired[0].Get(), s.bot);
    EXPECT_FALSE(s.leveling->BotActivated) << "the hire takes effect after the delay";
    // Together the two waits make 2.1 seconds, one stopping short of the delay of 2 and the other
    // crossing it.
    Seconds(1.9f);
    EXPECT_EQ(ZonesShown(s), (std::vector<bool>{false, false}));
    Seconds(0.2f);
    EXPECT_TRUE(s.leveling->BotActivated);
    EXPECT_EQ(ZonesShown(s), (std::vector<bool>{true, false}));
    EXPECT_EQ(s.label->text(), "Speed Upgrade LVL 1");
    EXPECT_TRUE(s.saveable->Serialize().Bought);
}

TEST_F(WorkerHiringTest, EachUpgradeRaisesTheSpeedAndTheLastLeavesNoZoneOrLabel) {
    Slot s = MakeSlot();
    s.hire->BuyZone->CompleteBuy();
    Seconds(2.1f);
    // Level and speed change at once, here to row 1 with speed 4; only the next zone and its label
    // wait for the delay.
    Zone(s, 0)->CompleteBuy();
    EXPECT_EQ(s.leveling->CurrentLevel, 1);
    EXPECT_FLOAT_EQ(s.movement->Speed, 4.0f);
    EXPECT_EQ(s.label->text(), "") << "hidden while the next zone is on its way";
    Seconds(2.1f);
    EXPECT_EQ(ZonesShown(s), (std::vector<bool>{false, true}));
    EXPECT_EQ(s.label->text(), "Speed Upgrade LVL 2");
    Zone(s, 1)->CompleteBuy();
    Seconds(2.1f);
    EXPECT_EQ(s.leveling->CurrentLevel, 2);
    EXPECT_FLOAT_EQ(s.movement->Speed, 5.5f);
    EXPECT_EQ(ZonesShown(s), (std::vector<bool>{false, false}));
    EXPECT_EQ(s.label->text(), "");
    EXPECT_EQ(s.saveable->Serialize().Level, 2);
    EXPECT_EQ(hired.size(), 1u) << "an upgrade is no hire";
}

// The hire, a bought level and half a payment of the next upgrade survive a reload; the reload is no
// new hire for the analytics.
TEST_F(WorkerHiringTest, AHireAnUpgradeAndAPartialPaymentComeBackFromTheSave) {
    // Far more than the 90 the zone costs, so the time spent standing in it is what limits the
    // payment.
    wallet.balance = 1000;
    Slot s = MakeSlot();
    s.hire->BuyZone->CompleteBuy();
    Seconds(2.1f);
    Zone(s, 0)->CompleteBuy();
    Seconds(2.1f);
    PayFor(*Zone(s, 1), 1.0f);  // half of its two seconds
    // The exact share depends on how the price is split into ticks, so it is measured and only
    // bounded; later checks use 90 - paid.
    const int paid = 1000 - wallet.balance;
    ASSERT_GT(paid, 0);
    ASSERT_LT(paid, 90);
    game::BotState saved = s.saveable->Serialize();
    EXPECT_TRUE(saved.Bought);
    EXPECT_EQ(saved.Level, 1);
    ASSERT_EQ(saved.BuyingZoneStates.size(), 2u);
    EXPECT_EQ(saved.BuyingZoneStates[1].PriceRemaining, 90 - paid);
    EXPECT_GT(saved.BuyingZoneStates[1].DurationRemaining, 0.0f);
    engine::DestroyImmediate(s.root);
    // Emptied so that any hire announced by the reload would stand out.
    hired.clear();

    Slot again = MakeSlot(&saved);
    EXPECT_TRUE(again.botObject->activeSelf()) << "the hire zone's own calls show the bot again";
    EXPECT_FALSE(again.hire->gameObject().activeSelf());
    EXPECT_TRUE(hired.empty());
    EXPECT_EQ(again.leveling->CurrentLevel, 1);
    EXPECT_FLOAT_EQ(again.movement->Speed, 4.0f);
    EXPECT_EQ(ZonesShown(again), (std::vector<bool>{false, true})) << "shown at once, no delay";
    EXPECT_EQ(Zone(again, 1)->PriceRemaining(), 90 - paid);
    EXPECT_EQ(Zone(again, 1)->TicksCount(), saved.BuyingZoneStates[1].TicksCount);
    EXPECT_EQ(again.label->text(), "Speed Upgrade LVL 2");

    // The rest is paid and the worker reaches the top level.
    wallet.balance = 1000;
    // Three seconds is longer than the whole buy duration, so the check below also shows that no
    // more than the remainder is taken.
    PayFor(*Zone(again, 1), 3.0f);
    EXPECT_EQ(1000 - wallet.balance, 90 - paid);
    EXPECT_EQ(again.leveling->CurrentLevel, 2);

    // A level past the table is one line and the top level; an inactive slot keeps its record.
    game::BotState wild;
    wild.Bought = true;
    // The table's top level is 2, so 9 is brought down to 2 and one error is logged.
    wild.Level = 9;
    const int errorsBefore = engine::Log::ErrorCount();
    Slot top = MakeSlot(&wild);
    EXPECT_EQ(engine::Log::ErrorCount(), errorsBefore + 1);
    EXPECT_EQ(top.leveling->CurrentLevel, 2);
    EXPECT_EQ(ZonesShown(top), (std::vector<bool>{false, false}));
    EXPECT_EQ(top.label->text(), "");
    top.root->SetActive(false);
    EXPECT_EQ(top.saveable->Serialize().Level, 2);
}

TEST_F(WorkerHiringTest, ASingleRowHasNoUpgradesButTheHireStillTakesEffect) {
    // One row leaves no row to sell as an upgrade, so the zone list is empty, yet the activation
    // event must still fire once after the delay.
    Slot s = MakeSlot(nullptr, {{0, 0, 3.5f}});
    int after = 0;
    auto c = s.leveling->AfterZoneActivation.Subscribe([&] { ++after; });
    EXPECT_TRUE(s.leveling->KeysBuyZones().empty());
    s.hire->BuyZone->CompleteBuy();
    Seconds(2.1f);
    EXPECT_TRUE(s.leveling->BotActivated);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(s.label->text(), "");
    EXPECT_FLOAT_EQ(s.movement->Speed, 3.5f);
}

// The zone's delay belongs to the slot: a level torn down within it runs nothing afterwards, and the
// hired bot named by the signal reads as gone.
TEST_F(WorkerHiringTest, ASlotRemovedWithinTheDelayShowsNothingLater) {
    Slot s = MakeSlot();
    int after = 0;
    auto c = s.leveling->AfterZoneActivation.Subscribe([&] { ++after; });
    s.hire->BuyZone->CompleteBuy();
    ASSERT_EQ(hired.size(), 1u);
    engine::DestroyImmediate(s.root);
    // Runs well past the delay of 2, so a timer that had outlived the slot would have fired and
    // raised the counter.
    Seconds(3);
    EXPECT_EQ(after, 0);
    EXPECT_FALSE(hired[0]);
}

}  // namespace workerhiring
