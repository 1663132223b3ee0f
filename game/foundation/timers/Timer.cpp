#include "game/foundation/timers/Timer.h"

namespace game {

Timer::Timer(float duration, std::function<void()> onComplete_, std::function<void(float)> onUpdate_, bool looped_,
             bool ignoreTimeScale_, engine::Component* owner_)
    : Duration(duration),
      TimeLeft(duration),
      looped(looped_),
      ignoreTimeScale(ignoreTimeScale_),
      onComplete(std::move(onComplete_)),
      onUpdate(std::move(onUpdate_)),
      owner(owner_),
      haveOwner(owner_ != nullptr) {}

void Timer::Update(float scaledDelta, float unscaledDelta) {
    if (Paused || Completed || Canceled || OwnerDestroyed()) return;
    const float d = ignoreTimeScale ? unscaledDelta : scaledDelta;
    TimeLeft -= d;
    TimeElapsed += d;
    if (TimeLeft <= 0) LastTick = true;
    if (onUpdate) onUpdate(TimeLeft);
    // Read again: the update callback may have changed it. A cancel from inside it does not stop this step.
    if (TimeLeft <= 0) {
        if (onComplete) onComplete();
        if (looped) {
            TimeLeft = Duration;
            TimeElapsed = 0;
        } else {
            Completed = true;
        }
    }
}

}  // namespace game
