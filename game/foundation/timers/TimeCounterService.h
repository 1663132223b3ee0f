#pragma once

#include "engine/core/Event.h"
#include "engine/di/Lifecycle.h"
#include "game/foundation/timers/TimeCounter.h"

namespace engine::di {
class Container;
class SignalBus;
}  // namespace engine::di

namespace game {

class ITimeCounterService {
public:
    virtual ~ITimeCounterService() = default;
    // Real seconds of the current level play, from its start up to its end.
    virtual ITimeCounter& LevelTimeCounter() = 0;
    // Real seconds since the game's services started.
    virtual ITimeCounter& TotalTimeCounter() = 0;
};

class TimeCounterService : public ITimeCounterService, public engine::di::IInitializable {
public:
    explicit TimeCounterService(engine::di::Container& container);
    TimeCounterService(engine::di::SignalBus& bus, ITimeCounter& level, ITimeCounter& total)
        : bus_(bus), level_(level), total_(total) {}

    void Initialize() override;
    ITimeCounter& LevelTimeCounter() override { return level_; }
    ITimeCounter& TotalTimeCounter() override { return total_; }

private:
    engine::di::SignalBus& bus_;
    ITimeCounter& level_;
    ITimeCounter& total_;
    engine::Connections subscriptions_;
};

// The counters' bindings: a fresh counter for each user, and the service over two of them.
void BindTimeCounters(engine::di::Container& container);

}  // namespace game
