#pragma once

#include "engine/core/Event.h"
#include "engine/di/Lifecycle.h"

namespace game {

class ITimeCounter {
public:
    virtual ~ITimeCounter() = default;
    virtual float Time() const = 0;
    virtual bool Paused() const = 0;
    virtual void Initialize() = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
};

// Counts real seconds, so slow motion and a paused game clock do not shorten play time. Each counter
// ticks itself from the frame loop of the world it was made in.
class TimeCounter : public ITimeCounter, public engine::di::ITickable {
public:
    TimeCounter();

    float Time() const override { return time_; }
    bool Paused() const override { return paused_; }
    void Initialize() override {
        time_ = 0;
        paused_ = false;
    }
    void Pause() override { paused_ = true; }
    void Resume() override { paused_ = false; }

    void Tick() override;
    void Tick(float unscaledDelta) {
        if (!paused_) time_ += unscaledDelta;
    }

private:
    float time_ = 0;
    bool paused_ = false;
    engine::Connection frame_;
};

}  // namespace game
