#pragma once

#include "game/foundation/timers/TimerDispatcher.h"

namespace game {

// Reaches the dispatcher from anywhere, once the container has made it.
struct Timers {
    static TimerDispatcher* dispatcher;

    // Throws when no dispatcher exists yet: a timer made before installation would never run.
    static std::shared_ptr<game::Timer> Timer(float duration, std::function<void()> onComplete,
                                              std::function<void(float)> onUpdate = {}, bool looped = false,
                                              bool ignoreTimeScale = false, engine::Component* owner = nullptr);
};

}  // namespace game
