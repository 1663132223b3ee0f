/*
 * Sets up a world, a container, a fake wallet and a player, and records what a buying zone
 * reports. A purchase runs from Enter through the start delay to TimerFrame, which takes money
 * from the wallet; its end is seen both as a BuyCompleted signal and through the zone's BuyEvent.
 * There are two clocks: Frames moves the world, TimerFrame moves the buy timer. MakeZone has to
 * come before Enter or Exit, since it sets the trigger they use.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/physics/CharacterController.h"
#include "game/construction/zones/BuyCompleted.h"
#include "game/construction/zones/BuyingZone.h"
#include "game/economy/wallets/Currencies.h"
#include "game/economy/wallets/InGameCurrencyWallet.h"
#include "game/foundation/timers/TimerDispatcher.h"
#include "game/unit/movement/UnitMovement.h"
#include "game/unit/player/Player.h"
#include "game/unit/triggers/PlayerCollisionTrigger.h"

#include <gtest/gtest.h>

namespace unittest {

// A wallet that remembers nothing between tests.
struct FakeMoneyWallet : game::IInGameCurrencyWallet<game::MoneyCurrency> {
    const game::MoneyCurrency* Currency() const override { return nullptr; }
    int Balance() const override { return balance; }
    // A zero or negative amount leaves the balance as it is, yet listeners are still told.
    void Put(int amount) override {
        if (amount > 0) balance += amount;
        changed.Invoke();
    }
    void Take(int amount) override {
        // A refused take changes nothing but the counter and tells no listener: taking 5 from a
        // balance of 4 leaves 4.
        if (amount <= 0 || amount > balance) {
            ++refusedTakes;
            return;
        }
        balance -= amount;
        changed.Invoke();
    }
    engine::Event<>& BalanceChanged() override { return changed; }
    // Sets the balance silently, just as tests do when they write the field directly.
    void Set(int value) override { balance = value; }
    int balance = 0;
    int refusedTakes = 0;
    engine::Event<> changed;
};

// A keys wallet holding ten keys, for the gates in front of upgrade zones.
struct FakeKeysWallet : game::IInGameCurrencyWallet<game::KeysCurrency> {
    const game::KeysCurrency* Currency() const override { return nullptr; }
    int Balance() const override { return balance; }
    // Put and Take apply the amount as given and do not raise changed.
    void Put(int amount) override { balance += amount; }
    void Take(int amount) override { balance -= amount; }
    engine::Event<>& BalanceChanged() override { return changed; }
    void Set(int value) override { balance = value; }
    int balance = 10;
    engine::Event<> changed;
};

// One zone and one player; the zone's trigger is told about the player directly, and its buy timer is
// advanced by hand so each update has the frame time a test wants.
class BuyingZoneFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 0.02f;

    BuyingZoneFixture() {
        auto& bus = engine::di::InstallSignalBus(container);
        bus.DeclareSignal<game::BuyCompleted>();
        bus.DeclareSignal<game::NotEnoughMoney>();
        bus.DeclareSignal<game::LeaveMoneyZone>();
        // Bound by reference to the fixture's own wallet, so a balance set in a test is the one
        // the zone draws on.
        container.Bind<game::IInGameCurrencyWallet<game::MoneyCurrency>>().FromInstance(
            static_cast<game::IInGameCurrencyWallet<game::MoneyCurrency>&>(wallet));
        container.Start();
        connections += bus.Subscribe<game::BuyCompleted>([this](game::BuyCompleted& s) {
            ++completions;
            completedZone = s.BuyingZone;
        });
        connections += bus.Subscribe<game::NotEnoughMoney>([this] { ++notEnoughMoney; });
        connections += bus.Subscribe<game::LeaveMoneyZone>([this] { ++leftZone; });

        auto* playerObject = engine::GameObject::Create("player");
        playerObject->AddComponent<engine::CharacterController>();
        movement = playerObject->AddComponent<game::UnitMovement>();
        player = playerObject->AddComponent<game::Player>();
    }

    game::BuyingZone* MakeZone(int price, float duration) {
        auto* go = engine::GameObject::Create("zone");
        // Each call points trigger and zone at the newest zone, so with two zones made, Enter
        // reaches only the second. Listeners on earlier zones stay connected and add to the same
        // buyers list.
        trigger = go->AddComponent<game::PlayerCollisionTrigger>();
        auto* z = container.InstantiateComponent<game::BuyingZone>(*go);
        z->buyDuration = duration;
        z->SetPrice(price);
        z->Unlock();
        connections += z->BuyEvent.AddListener([this](game::Player* p) { buyers.push_back(p); });
        zone = z;
        return z;
    }

    void Frames(int n) {
        // Thirty steps of 0.02 s, as WaitForStart asks for, make 0.6 s of world time and take no
        // money.
        for (int i = 0; i < n; ++i) world.Step(kDt);
    }
    // Past the zone's start delay.
    void WaitForStart() { Frames(30); }
    // Raises the trigger's event directly, so the player's position and physics play no part.
    void Enter() { trigger->OnEnter.Invoke(*player); }
    void Exit() { trigger->OnExit.Invoke(*player); }
    void EnterAndStand() {
        Enter();
        WaitForStart();
    }
    // One update of the buy timer of dt seconds.
    void TimerFrame(float dt) { timers.Tick(dt, dt); }
    void Walk() { movement->SetMovementDirection({1, 0, 0}); }
    void Stop() { movement->SetMovementDirection({0, 0, 0}); }

    engine::World world;
    // Takes the world's address, so the world has to be declared first.
    engine::di::Container container{&world};
    game::TimerDispatcher timers;
    FakeMoneyWallet wallet;
    game::UnitMovement* movement = nullptr;
    game::Player* player = nullptr;
    game::PlayerCollisionTrigger* trigger = nullptr;
    game::BuyingZone* zone = nullptr;
    std::vector<game::Player*> buyers;
    game::BuyingZone* completedZone = nullptr;
    int completions = 0;
    int notEnoughMoney = 0;
    int leftZone = 0;
    // Declared last and so destroyed first: the subscriptions, whose callbacks use this fixture,
    // end while the counters, the wallet and the container still exist.
    engine::Connections connections;
};

}  // namespace unittest
