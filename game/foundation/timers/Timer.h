#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <functional>

namespace game {

// A countdown advanced once per frame by the timer dispatcher. Made through Timers::Timer or
// ITimerDispatcher::CreateTimer; callers keep the shared handle to pause, resume or cancel it.
class Timer {
public:
    Timer(float duration, std::function<void()> onComplete, std::function<void(float)> onUpdate, bool looped,
          bool ignoreTimeScale, engine::Component* owner);

    float Duration = 0;
    bool Paused = false;
    bool Canceled = false;
    bool Completed = false;
    float TimeLeft = 0;
    float TimeElapsed = 0;
    bool LastTick = false;
    bool looped = false;
    bool ignoreTimeScale = false;
    std::function<void()> onComplete;
    std::function<void(float)> onUpdate;
    engine::Ref<engine::Component> owner;
    bool haveOwner = false;

    bool Done() const { return Completed || Canceled || OwnerDestroyed(); }
    bool OwnerDestroyed() const { return haveOwner && owner == nullptr; }
    float RatioRemaining() const { return TimeLeft / Duration; }
    float RatioComplete() const { return TimeElapsed / Duration; }

    void Pause() { Paused = true; }
    void Resume() { Paused = false; }
    // Ends the timer without calling anything.
    void Cancel() { Canceled = true; }

    // One frame: the dispatcher passes both clocks and the timer takes the one it counts.
    void Update(float scaledDelta, float unscaledDelta);
};

}  // namespace game
