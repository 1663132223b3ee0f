#pragma once

#include "engine/core/Event.h"

#include <memory>

namespace engine::di {
class Container;
}

namespace game {

class ITimerDispatcher;
class Timer;

// A timed multiplier of the pick-ups that drops throw. It lives in memory only: a restart ends it, and
// level changes leave it counting in game time.
class CashBooster {
public:
    explicit CashBooster(ITimerDispatcher& timers) : timers_(timers) {}
    explicit CashBooster(engine::di::Container& container);
    ~CashBooster();
    CashBooster(const CashBooster&) = delete;
    CashBooster& operator=(const CashBooster&) = delete;

    // Starts a boost, or replaces the running one: the new multiplier and the whole new duration apply,
    // and the old one ends without OnDeactivate.
    void Activate(int cashMultiplier, float duration);

    // 1 when no boost runs.
    int CashMultiplier() const { return cashMultiplier_; }
    float TimeLeft() const { return timeLeft_; }
    bool Active() const { return active_; }

    engine::Event<> OnActivate;
    engine::Event<> OnDeactivate;
    // TimeLeft changed; raised every frame while a boost runs.
    engine::Event<> OnUpdate;

private:
    void UpdateTime(float timeLeft);
    void Deactivate();

    ITimerDispatcher& timers_;
    std::shared_ptr<Timer> timer_;
    int cashMultiplier_ = 1;
    float timeLeft_ = 0;
    bool active_ = false;
};

}  // namespace game
