/*
 * Owns the timers, advances them on each tick and connects the static Timers facade to the most
 * recently constructed dispatcher. New timers wait in a second list and join the running one at
 * the start of the next tick, which lets callbacks create timers during the walk. Finished timers
 * leave once the walk is over.
 */
#include "game/foundation/timers/TimerDispatcher.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/foundation/timers/Timers.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace game {

TimerDispatcher* Timers::dispatcher = nullptr;

std::shared_ptr<Timer> Timers::Timer(float duration, std::function<void()> onComplete,
                                     std::function<void(float)> onUpdate, bool looped, bool ignoreTimeScale,
                                     engine::Component* owner) {
    if (!dispatcher)
        throw std::logic_error("Timers: no TimerDispatcher yet; install TimerInstaller before making timers");
    return dispatcher->CreateTimer(duration, std::move(onComplete), std::move(onUpdate), looped, ignoreTimeScale,
                                   owner);
}

TimerDispatcher::TimerDispatcher() {
    timers_.reserve(64);
    waiting_.reserve(16);
    Timers::dispatcher = this;
}

// Clears the facade only while it still points here, so destroying an older dispatcher does not
// disconnect a newer one.
TimerDispatcher::~TimerDispatcher() {
    if (Timers::dispatcher == this) Timers::dispatcher = nullptr;
}

std::shared_ptr<Timer> TimerDispatcher::CreateTimer(float duration, std::function<void()> onComplete,
                                                    std::function<void(float)> onUpdate, bool looped,
                                                    bool ignoreTimeScale, engine::Component* owner) {
    auto timer = std::make_shared<Timer>(duration, std::move(onComplete), std::move(onUpdate), looped,
                                         ignoreTimeScale, owner);
    // The list shares ownership with the caller, so a timer keeps running even if the returned
    // handle is dropped.
    waiting_.push_back(timer);
    return timer;
}

void TimerDispatcher::Tick() { Tick(engine::Time::deltaTime(), engine::Time::unscaledDeltaTime()); }

void TimerDispatcher::Tick(float scaledDelta, float unscaledDelta) {
    // Merged before the walk, so a timer made since the last tick counts this frame's whole delta.
    if (!waiting_.empty()) {
        timers_.insert(timers_.end(), std::make_move_iterator(waiting_.begin()),
                       std::make_move_iterator(waiting_.end()));
        waiting_.clear();
    }
    // Timers made by callbacks go to waiting_, so this list does not change while it is walked.
    for (size_t i = 0, n = timers_.size(); i < n; ++i) {
        Timer& timer = *timers_[i];
        try {
            timer.Update(scaledDelta, unscaledDelta);
        } catch (const std::exception& e) {
            // Ended here, so it neither fires again next frame nor holds up the timers after it.
            engine::Log::Error("Timer of {} s: a callback failed and the timer was ended: {}", timer.Duration, e.what());
            // Setting Completed ends a looped timer too, since Done() then holds and the erase
            // below drops it.
            timer.Completed = true;
        } catch (...) {
            engine::Log::Error("Timer of {} s: a callback failed and the timer was ended", timer.Duration);
            timer.Completed = true;
        }
    }
    // Runs after the walk, so a timer canceled by a later timer's callback still leaves in this
    // tick.
    std::erase_if(timers_, [](const std::shared_ptr<Timer>& t) { return t->Done(); });
}

}  // namespace game
