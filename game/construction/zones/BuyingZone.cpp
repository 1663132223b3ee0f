#include "game/construction/zones/BuyingZone.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/di/SignalBus.h"
#include "engine/tween/Tweens.h"
#include "game/construction/zones/BuyCompleted.h"
#include "game/foundation/timers/Timers.h"
#include "game/unit/movement/UnitMovement.h"
#include "game/unit/player/Player.h"
#include "game/unit/stack/UnitStackHolder.h"
#include "game/unit/triggers/PlayerCollisionTrigger.h"

#include <algorithm>
#include <cmath>

namespace game {

static const engine::ComponentRegistration<BuyingZone> STOREYLINE_UNIQUE_NAME(registration)("BuyingZone");

template <class S>
void BuyingZone::Fire(S signal) {
    if (signalBus_) signalBus_->Fire(signal);
}

void BuyingZone::ResetRate(int fullPrice) {
    price = fullPrice;
    // A zone given away for nothing still runs its duration, and then has nothing left to take.
    priceRemaining = std::max(fullPrice, 0);
    ticksDelay = fullPrice > 0 ? buyDuration / static_cast<float>(fullPrice) : buyDuration;
    if (fullPrice > 0) buyDuration = ticksDelay * static_cast<float>(fullPrice);
    lastTickTime = 0;
    ticksCount = 0;
}

void BuyingZone::Awake() {
    if (!collisionTrigger) collisionTrigger = gameObject().GetComponent<PlayerCollisionTrigger>();
    ResetRate(price);
}

void BuyingZone::Start() {
    ExecuteTask.Invoke();
    if (unlockOnStart) Unlock();
}

void BuyingZone::OnDestroy() {
    triggerConnections_.Clear();
    stoppedConnection_.Disconnect();
    delayTween.Kill();
}

void BuyingZone::SetPrice(int value) { ResetRate(value); }

void BuyingZone::ResetPrice() { ResetRate(price); }

void BuyingZone::ResumeFrom(int remaining, float durationRemaining, int ticks) {
    // Saved values are bounded by the zone itself: a rest below nothing would give the zone away, and
    // ticks beyond the price would run counters past their end.
    if (remaining < 0 || remaining > price) {
        engine::Log::Error("Buying zone '{}': field 'PriceRemaining' {} is outside 0 to its price {}; the zone starts unpaid",
                           gameObject().name(), remaining, price);
        remaining = std::max(price, 0);
        ticks = 0;
    }
    if (ticks < 0 || ticks > std::max(price, 0)) {
        engine::Log::Error("Buying zone '{}': field 'TicksCount' {} is outside 0 to its price {}; it is taken as {}",
                           gameObject().name(), ticks, price, std::clamp(ticks, 0, std::max(price, 0)));
        ticks = std::clamp(ticks, 0, std::max(price, 0));
    }
    if (!std::isfinite(durationRemaining)) durationRemaining = 0;
    if (remaining > 0) {
        // A rest saved after its time had run out is taken at the zone's own rate, never divided by zero.
        if (durationRemaining > 0) ticksDelay = durationRemaining / static_cast<float>(remaining);
        buyDuration = ticksDelay * static_cast<float>(remaining);
    } else {
        // Everything was paid before the reload: the timer only runs out, taking nothing.
        buyDuration = std::max(durationRemaining, 0.0f);
    }
    priceRemaining = std::max(remaining, 0);
    lastTickTime = 0;
    ticksCount = ticks;
    if (timer) timer->Cancel();
    timer = Timers::Timer(buyDuration, [this] { Complete(); }, [this](float) { Tick(); }, false, false, this);
    timer->Pause();
    OnProcessUpdated.Invoke(PaidShare());
}

void BuyingZone::RestoreBought(int ticks) {
    if (timer) timer->Cancel();
    timer.reset();
    delayTween.Kill();
    stoppedConnection_.Disconnect();
    bought = true;
    priceRemaining = 0;
    ticksCount = ticks;
    OnProcessUpdated.Invoke(1.0f);
    BoughtRestored.Invoke();
    gameObject().SetActive(false);
}

void BuyingZone::ReturnMoney() {
    if (Wallet) Wallet->Put(price);
    MoneyReturned.Invoke();
}

void BuyingZone::GiveMissingMoney() {
    int balance = Balance();
    if (!Wallet || balance >= priceRemaining) return;
    Wallet->Put(priceRemaining - balance);
    MoneyReturned.Invoke();
}

void BuyingZone::Unlock() {
    if (Unlocked) return;
    Unlocked = true;
    LockStatusChanged.Invoke(true);
    triggerConnections_.Clear();
    if (auto* trigger = collisionTrigger.Get()) {
        triggerConnections_ += trigger->OnEnter.Subscribe([this](Player& p) { OnPlayerEnter(p); });
        triggerConnections_ += trigger->OnExit.Subscribe([this](Player& p) { OnPlayerExit(p); });
    }
}

void BuyingZone::Lock() {
    if (!Unlocked) return;
    Unlocked = false;
    LockStatusChanged.Invoke(false);
    triggerConnections_.Clear();
}

void BuyingZone::CompleteBuy() {
    bought = true;
    BuyEvent.Invoke(buyer.Get());
    Fire(BuyCompleted{this});
    gameObject().SetActive(false);
}

float BuyingZone::DurationRemaining() const {
    if (!timer) return buyDuration;
    // A rest left unpaid when the time ran out takes its own share of time on the next visit.
    if (timer->Done() && !bought) return ticksDelay * static_cast<float>(priceRemaining);
    return timer->TimeLeft;
}

float BuyingZone::PaidShare() const {
    return price > 0 ? static_cast<float>(ticksCount) / static_cast<float>(price) : (bought ? 1.0f : 0.0f);
}

void BuyingZone::OnPlayerEnter(Player& player) {
    // Bought is final: a bought zone shown again by its step stays inert.
    if (bought) return;
    buyer = &player;
    stoppedConnection_.Disconnect();
    UnitMovement* movement = player.UnitMovement.Get();
    if (!movement || !movement->Moving) {
        HandleStop();
        return;
    }
    stoppedConnection_ = movement->Stopped.Subscribe([this] { HandleStop(); });
}

void BuyingZone::HandleStop() {
    stoppedConnection_.Disconnect();
    delayTween.Kill();
    delayTween = engine::Tweens::DelayedCall(startProcessDelay, [this] { StartProcess(); }, true, *this);
}

void BuyingZone::StartProcess() {
    if (buyer && Balance() >= lastTickToProcess) {
        if (!bought) {
            if (timer && !timer->Done()) {
                timer->Resume();
            } else {
                // First visit, or the time ran out with money still owed: the rest runs on a fresh timer
                // at the same rate.
                if (timer) buyDuration = ticksDelay * static_cast<float>(priceRemaining);
                lastTickTime = 0;
                timer = Timers::Timer(buyDuration, [this] { Complete(); }, [this](float) { Tick(); }, false, false,
                                      this);
            }
        }
        OnProcessStarted.Invoke();
    }
    CheckMoney();
}

void BuyingZone::Tick() {
    const float elapsed = timer->TimeElapsed;
    const float d = elapsed - lastTickTime;
    if (d < ticksDelay) {
        if (timer->LastTick) LastTick();
    } else {
        // Halves go to the even neighbour: 2.5 takes 2, 3.5 takes 4.
        float ratio = d / ticksDelay;
        int n = std::isfinite(ratio) ? static_cast<int>(std::nearbyint(std::min(ratio, 2.0e9f))) : Unpaid();
        n = std::clamp(n, 0, Unpaid());
        if (n > Balance()) n = std::max(Balance(), 0);
        if (timer->LastTick) {
            LastTick();
        } else {
            if (n >= 1 && Balance() >= n) {
                Wallet->Take(n);
                lastTickTime = elapsed;
                ticksCount += n;
                priceRemaining -= n;
            } else if (priceRemaining >= 1) {
                PauseAndCheckMoney();
            }
            lastTickToProcess = n;
        }
    }
    OnProcessUpdated.Invoke(PaidShare());
}

void BuyingZone::LastTick() {
    int rest = Unpaid();
    if (rest <= 0) return;
    if (Balance() >= rest) {
        Wallet->Take(rest);
        priceRemaining -= rest;
        lastTickTime = timer->TimeElapsed;
        ticksCount += rest;
    } else if (priceRemaining >= 1) {
        PauseAndCheckMoney();
    }
    lastTickToProcess = rest;
}

void BuyingZone::PauseAndCheckMoney() {
    Pause();
    CheckMoney();
}

void BuyingZone::Pause() {
    if (buyer) stoppedConnection_.Disconnect();
    delayTween.Kill();
    if (timer) timer->Pause();
}

void BuyingZone::CheckMoney() {
    if (Balance() <= 0) Fire(NotEnoughMoney{});
}

void BuyingZone::Complete() {
    // The time ran out on a rest the wallet could not pay: the zone stays unbought and paused, and the
    // next visit takes what is owed before it completes.
    if (priceRemaining > 0) return;
    FinishTask.Invoke();
    stoppedConnection_.Disconnect();
    bought = true;
    Player* p = buyer.Get();
    if (needClearStack && p) {
        if (auto* stack = p->UnitStackHolder.Get()) stack->DecreaseAll();
    }
    BuyEvent.Invoke(p);
    Fire(BuyCompleted{this});
    gameObject().SetActive(false);
}

void BuyingZone::OnPlayerExit(Player&) {
    if (priceRemaining > 0) Pause();
    Fire(LeaveMoneyZone{});
    BuyerExit.Invoke();
}

}  // namespace game
