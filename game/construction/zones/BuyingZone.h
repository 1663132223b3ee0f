#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/construction/zones/BuyerEvent.h"
#include "game/construction/zones/BuyingZoneState.h"
#include "game/economy/wallets/InGameCurrencyWallet.h"
#include "game/foundation/tasks/ITaskExecutorObservable.h"
#include "game/foundation/tasks/ITaskFinisherObservable.h"

#include <algorithm>
#include <memory>

namespace engine::di {
class SignalBus;
}

namespace game {

class Player;
class PlayerCollisionTrigger;
class Timer;

// A spot where the player spends money: once the player has stopped inside, the price is taken from the
// money wallet in small takes spread over the buy duration, and the purchase completes when the
// duration has run out with everything paid.
class BuyingZone : public engine::Component, public ITaskExecutorObservable, public ITaskFinisherObservable {
public:
    engine::Event<> OnProcessStarted;
    // The paid share, 0 to 1.
    engine::Event<float> OnProcessUpdated;
    engine::Event<bool> LockStatusChanged;
    engine::Event<> BuyerExit;
    engine::Event<> MoneyReturned;
    BuyerEvent BuyEvent;
    // Raised in place of the purchase events when a save says the zone was bought before.
    engine::Event<> BoughtRestored;

    bool Unlocked = false;

    void SetPrice(int price);
    void ResetPrice();
    // Restores a partly paid zone: the rest is taken at a new rate over the remaining duration.
    void ResumeFrom(int priceRemaining, float durationRemaining, int ticksCount);
    // Restores a zone bought before the reload: bought, switched off, never payable again; nothing
    // announces the purchase a second time.
    void RestoreBought(int ticksCount);
    void ReturnMoney();
    void GiveMissingMoney();
    void Unlock();
    void UnlockFor(Player&) { Unlock(); }
    void Lock();
    // Completes at once without taking money; for content wiring.
    void CompleteBuy();

    int Price() const { return price; }
    int PriceRemaining() const { return priceRemaining; }
    int TicksCount() const { return ticksCount; }
    bool Bought() const { return bought; }
    Player* Buyer() const { return buyer.Get(); }
    float DurationRemaining() const;
    // What is left to pay, the time left to take it in and what was paid, as a record keeps them.
    BuyZoneData Progress() const { return {PriceRemaining(), DurationRemaining(), TicksCount()}; }
    float PaidShare() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("Unlocked", &BuyingZone::Unlocked)
            .Field("unlockOnStart", &BuyingZone::unlockOnStart)
            .Field("BuyEvent", &BuyingZone::BuyEvent)
            .Field("price", &BuyingZone::price)
            .Field("buyDuration", &BuyingZone::buyDuration)
            .Field("startProcessDelay", &BuyingZone::startProcessDelay)
            .Field("collisionTrigger", &BuyingZone::collisionTrigger)
            .Field("needClearStack", &BuyingZone::needClearStack)
            .Inject(&BuyingZone::Wallet)
            .Inject(&BuyingZone::signalBus_)
            .Method("Unlock", &BuyingZone::Unlock)
            .Method("Lock", &BuyingZone::Lock)
            .Method("CompleteBuy", &BuyingZone::CompleteBuy)
            .Method("ReturnMoney", &BuyingZone::ReturnMoney)
            .Method("GiveMissingMoney", &BuyingZone::GiveMissingMoney)
            .Method("ResetPrice", &BuyingZone::ResetPrice)
            .Method("SetPrice", &BuyingZone::SetPrice);
    }

    IInGameCurrencyWallet<MoneyCurrency>* Wallet = nullptr;
    bool unlockOnStart = false;
    int price = 0;
    float buyDuration = 0;
    float startProcessDelay = 0.5f;
    engine::Ref<PlayerCollisionTrigger> collisionTrigger;
    bool needClearStack = false;

private:
    void OnPlayerEnter(Player& player);
    void OnPlayerExit(Player& player);
    void HandleStop();
    void StartProcess();
    void Tick();
    void LastTick();
    void PauseAndCheckMoney();
    void Pause();
    void CheckMoney();
    void Complete();
    void ResetRate(int fullPrice);
    int Balance() const { return Wallet ? Wallet->Balance() : 0; }
    // What is still owed; a restored record whose counts disagree never takes more than its rest.
    int Unpaid() const { return std::max(std::min(price - ticksCount, priceRemaining), 0); }
    template <class S>
    void Fire(S signal);

    engine::di::SignalBus* signalBus_ = nullptr;
    int priceRemaining = 0;
    bool bought = false;
    std::shared_ptr<Timer> timer;
    engine::Ref<Player> buyer;
    engine::Tween delayTween;
    float ticksDelay = 0;
    float lastTickTime = 0;
    int ticksCount = 0;
    int lastTickToProcess = 0;
    engine::Connections triggerConnections_;
    engine::Connection stoppedConnection_;
};

}  // namespace game
