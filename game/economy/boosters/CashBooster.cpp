/*
 * Runs one boost at a time on a dispatcher timer, whose callbacks lead to UpdateTime while it
 * counts and to Deactivate when it ends.
 */
#include "game/economy/boosters/CashBooster.h"

#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "game/foundation/timers/TimerDispatcher.h"

#include <algorithm>

namespace game {

CashBooster::CashBooster(engine::di::Container& container) : CashBooster(container.Resolve<ITimerDispatcher>()) {}

CashBooster::~CashBooster() {
    // The timer's callbacks hold this object's address, so they must not run after it is gone.
    if (timer_) timer_->Cancel();
}

void CashBooster::Activate(int cashMultiplier, float duration) {
    if (cashMultiplier < 1) {
        // A multiplier below one would make drops throw nothing at all.
        engine::Log::Warning("CashBooster: multiplier {} is below 1; the boost multiplies by 1", cashMultiplier);
        cashMultiplier = 1;
    }
    cashMultiplier_ = cashMultiplier;
    // Left running, the old timer would end the new boost early through Deactivate.
    if (timer_) timer_->Cancel();
    timer_ = timers_.CreateTimer(
        duration, [this] { Deactivate(); }, [this](float left) { UpdateTime(left); });
    timeLeft_ = std::max(0.f, duration);
    active_ = true;
    // Raised last, so listeners already read the new multiplier and time.
    OnActivate.Invoke();
}

void CashBooster::UpdateTime(float timeLeft) {
    timeLeft_ = std::max(0.f, timeLeft);
    OnUpdate.Invoke();
}

void CashBooster::Deactivate() {
    cashMultiplier_ = 1;
    active_ = false;
    timer_.reset();
    OnDeactivate.Invoke();
}

}  // namespace game
