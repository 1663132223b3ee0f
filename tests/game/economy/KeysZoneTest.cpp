/*
 * Exercises a gate priced in keys inside a real world with a real container and signal bus, while
 * the wallet is an in-memory fake. The fixture puts the trigger and the zone on one object and
 * counts what the zone reports on two channels, bus signals and its own events. Tests move the
 * player by invoking the trigger's events directly, so nothing has to collide. The zone hears of
 * new keys through the wallet's change event, so a balance written straight into the fake goes
 * unnoticed until that event or an activation.
 */
#include "engine/canvas/Graphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/physics/CharacterController.h"
#include "game/economy/keyzones/KeyZoneView.h"
#include "game/economy/keyzones/KeysZone.h"
#include "game/economy/keyzones/KeysZonePriceModifier.h"
#include "game/economy/wallets/Currencies.h"
#include "game/economy/wallets/InGameCurrencyWallet.h"
#include "game/unit/player/Player.h"
#include "game/unit/triggers/PlayerCollisionTrigger.h"

#include <gtest/gtest.h>

namespace {

// Put and Take raise the change event even when the amount is refused, while Set and direct writes
// to the balance stay silent. Tests use the silent way to arrange a state without waking the zone.
struct FakeKeysWallet : game::IInGameCurrencyWallet<game::KeysCurrency> {
    const game::KeysCurrency* Currency() const override { return nullptr; }
    int Balance() const override { return balance; }
    void Put(int amount) override {
        if (amount > 0) balance += amount;
        changed.Invoke();
    }
    void Take(int amount) override {
        // Counted before the amount is checked, so a refused take shows too and a count of zero
        // proves that no spending was even tried.
        ++takes;
        if (amount > 0 && amount <= balance) balance -= amount;
        changed.Invoke();
    }
    engine::Event<>& BalanceChanged() override { return changed; }
    void Set(int value) override { balance = value; }
    int balance = 0;
    int takes = 0;
    engine::Event<> changed;
};

class KeysZoneTest : public ::testing::Test {
protected:
    KeysZoneTest() {
        auto& bus = engine::di::InstallSignalBus(container);
        bus.DeclareSignal<game::NotEnoughKeys>();
        bus.DeclareSignal<game::LeaveKeyZone>();
        container.Bind<game::IInGameCurrencyWallet<game::KeysCurrency>>().FromInstance(
            static_cast<game::IInGameCurrencyWallet<game::KeysCurrency>&>(wallet));
        container.Start();
        connections += bus.Subscribe<game::NotEnoughKeys>([this] { ++notEnoughSignals; });
        connections += bus.Subscribe<game::LeaveKeyZone>([this] { ++leaveSignals; });

        auto* playerObject = engine::GameObject::Create("player");
        playerObject->AddComponent<engine::CharacterController>();
        player = playerObject->AddComponent<game::Player>();

        gate = engine::GameObject::Create("gate");
        trigger = gate->AddComponent<game::PlayerCollisionTrigger>();
        // Created through the container so that the bound wallet and bus can reach it. Nothing
        // here hands it the trigger, which is already on the same object by now.
        zone = container.InstantiateComponent<game::KeysZone>(*gate);
        connections += zone->OnUnlock.AddListener([this] { ++unlocks; });
        connections += zone->NotEnoughKeys.Subscribe([this] { ++notEnoughEvents; });
    }

    void Enter() { trigger->OnEnter.Invoke(*player); }
    void Exit() { trigger->OnExit.Invoke(*player); }
    void Frame() { world.Step(0.02f); }

    template <class M>
    M* AddModifier(game::ModificationType type, int value, int targetCount) {
        auto* m = container.InstantiateComponent<M>(*gate);
        m->type = type;
        m->value = value;
        m->targetCount = targetCount;
        return m;
    }

    engine::World world;
    // Takes the address of the world, so the world has to stay declared above it.
    engine::di::Container container{&world};
    FakeKeysWallet wallet;
    game::Player* player = nullptr;
    engine::GameObject* gate = nullptr;
    game::PlayerCollisionTrigger* trigger = nullptr;
    game::KeysZone* zone = nullptr;
    int unlocks = 0;
    int notEnoughEvents = 0;
    int notEnoughSignals = 0;
    int leaveSignals = 0;
    // Declared last and so destroyed first: the subscriptions go before the counters that their
    // callbacks write to.
    engine::Connections connections;
};

TEST_F(KeysZoneTest, ShortGateTellsThePlayerAndOpensWhenKeysArriveInside) {
    wallet.balance = 3;
    zone->SetPrice(5);
    auto* viewObject = engine::GameObject::Create("view");
    viewObject->transform().SetParent(&gate->transform());
    auto* fill = viewObject->AddComponent<engine::Image>();
    auto* view = viewObject->AddComponent<game::KeyZoneView>();
    view->image = fill;
    zone->Activate();
    Frame();
    // Three keys towards a price of five fill 3 / 5 = 0.6 of the image.
    EXPECT_FLOAT_EQ(fill->fillAmount, 0.6f);

    Enter();
    EXPECT_EQ(notEnoughSignals, 1);
    EXPECT_EQ(notEnoughEvents, 1);
    EXPECT_FALSE(zone->Unlocked);

    // 3 + 2 reaches the price of 5 exactly, and equality is enough. The player is still inside, so
    // the change event alone opens the gate without a new entry.
    wallet.Put(2);
    EXPECT_TRUE(zone->Unlocked);
    EXPECT_EQ(unlocks, 1);
    EXPECT_EQ(leaveSignals, 1) << "the notice closes with the gate";
    EXPECT_FALSE(viewObject->activeSelf());
    EXPECT_EQ(wallet.balance, 5) << "keys are never spent";
    EXPECT_EQ(wallet.takes, 0);

    // An open gate listens to nothing: walking through again tells nobody.
    Exit();
    Enter();
    wallet.Put(1);
    EXPECT_EQ(leaveSignals, 1);
    EXPECT_EQ(notEnoughSignals, 1);
    EXPECT_EQ(unlocks, 1);
}

TEST_F(KeysZoneTest, EnoughKeysOpensAtActivationAndInactiveGatesStaySilent) {
    wallet.balance = 7;
    zone->SetPrice(5);
    Enter();
    EXPECT_EQ(notEnoughSignals, 0) << "an inactive gate ignores the player";
    EXPECT_FALSE(zone->Unlocked) << "and the balance";

    zone->Activate();
    EXPECT_TRUE(zone->Unlocked);
    EXPECT_EQ(unlocks, 1);
    EXPECT_EQ(notEnoughSignals, 0);
    // Activating an open gate again must not raise the unlock event a second time.
    zone->Activate();
    EXPECT_EQ(unlocks, 1);
}

TEST_F(KeysZoneTest, DeactivatedGateStopsFollowingTheBalance) {
    wallet.balance = 1;
    zone->SetPrice(5);
    zone->Activate();
    zone->Deactivate();
    // The balance becomes 11, well over the price, and the event fires, but the gate is off. The
    // later activation reads the balance afresh and opens at once.
    wallet.Put(10);
    Enter();
    EXPECT_FALSE(zone->Unlocked);
    EXPECT_EQ(notEnoughSignals, 0);
    zone->Activate();
    EXPECT_TRUE(zone->Unlocked);
}

// Deactivated and activated again, still short: the player is told once per entry and exit.
TEST_F(KeysZoneTest, ReactivatedGateTellsThePlayerOnce) {
    wallet.balance = 1;
    zone->SetPrice(5);
    // If a deactivation left its listeners behind, the four activations in this test would make
    // one entry count as four.
    for (int round = 0; round < 3; ++round) {
        zone->Activate();
        zone->Deactivate();
    }
    zone->Activate();
    Enter();
    Exit();
    EXPECT_EQ(notEnoughSignals, 1);
    EXPECT_EQ(notEnoughEvents, 1);
    EXPECT_EQ(leaveSignals, 1);

    wallet.Put(4);
    EXPECT_EQ(unlocks, 1);
}

TEST_F(KeysZoneTest, AlwaysEnoughModifierLowersThePriceToTheBalanceOnce) {
    wallet.balance = 4;
    zone->SetPrice(10);
    auto* m = AddModifier<game::AlwaysEnoughKeysZonePriceModifier>(game::ModificationType::NewPrice, 0, 1);
    Frame();  // a gate with a modifier is active from the start
    EXPECT_TRUE(zone->Activated);
    m->ModifyPrice();
    EXPECT_EQ(zone->Price(), 4);
    EXPECT_FALSE(zone->Unlocked) << "the gate opens at the next balance change, not at the modification";
    // The balance is the same 4 as before; only the event is raised, so the zone compares it with
    // the lowered price of 4 and opens.
    wallet.changed.Invoke();
    EXPECT_TRUE(zone->Unlocked);
    m->ModifyPrice();
    EXPECT_EQ(m->Count(), 1);
}

TEST_F(KeysZoneTest, WalletBalanceModifierBuildsOnItsLastValueUpToItsCap) {
    struct Step {
        int balance;
        int price;
    };
    wallet.balance = 8;
    zone->SetPrice(5);
    auto* m = AddModifier<game::WalletBalanceKeysZonePriceModifier>(game::ModificationType::NewPrice, 3, 2);
    m->maxValue = 20;
    // The first step gives 8 + 3 = 11. At 12 keys a plain 12 + 3 would be 15, so the expected 20
    // shows that the earlier result feeds the next one and that maxValue cuts it off. The third
    // call changes nothing and is not counted.
    for (auto s : {Step{8, 11}, Step{12, 20}, Step{40, 20}}) {
        SCOPED_TRACE(s.balance);
        wallet.balance = s.balance;
        m->ModifyPrice();
        EXPECT_EQ(zone->Price(), s.price);
    }
    EXPECT_EQ(m->Count(), 2);

    // Below the price the rule does not hold: nothing moves.
    zone->SetPrice(50);
    // The balance is still 40 from the last step, short of the price of 50.
    auto* add = AddModifier<game::WalletBalanceKeysZonePriceModifier>(game::ModificationType::AddToCurrentPrice, 3, 1);
    add->maxValue = 20;
    add->ModifyPrice();
    EXPECT_EQ(zone->Price(), 50);
    EXPECT_EQ(add->Count(), 0);
    EXPECT_EQ(wallet.takes, 0);
}

}  // namespace
