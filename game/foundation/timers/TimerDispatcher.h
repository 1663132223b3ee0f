#pragma once

#include "engine/di/Lifecycle.h"
#include "game/foundation/timers/Timer.h"

#include <memory>
#include <vector>

namespace game {

class ITimerDispatcher {
public:
    virtual ~ITimerDispatcher() = default;
    // The timer first counts on the dispatcher's next tick.
    virtual std::shared_ptr<Timer> CreateTimer(float duration, std::function<void()> onComplete,
                                               std::function<void(float)> onUpdate = {}, bool looped = false,
                                               bool ignoreTimeScale = false, engine::Component* owner = nullptr) = 0;
};

// Advances every timer once per frame. Making one makes it the dispatcher of the Timers facade.
class TimerDispatcher : public ITimerDispatcher, public engine::di::ITickable {
public:
    TimerDispatcher();
    ~TimerDispatcher() override;
    TimerDispatcher(const TimerDispatcher&) = delete;
    TimerDispatcher& operator=(const TimerDispatcher&) = delete;

    std::shared_ptr<Timer> CreateTimer(float duration, std::function<void()> onComplete,
                                       std::function<void(float)> onUpdate = {}, bool looped = false,
                                       bool ignoreTimeScale = false, engine::Component* owner = nullptr) override;

    // One frame on the engine's clock.
    void Tick() override;
    void Tick(float scaledDelta, float unscaledDelta);

    size_t ActiveCount() const { return timers_.size(); }
    size_t WaitingCount() const { return waiting_.size(); }

private:
    std::vector<std::shared_ptr<Timer>> timers_;
    std::vector<std::shared_ptr<Timer>> waiting_;
};

}  // namespace game
