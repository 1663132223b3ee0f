#include "engine/platform/FramePacer.h"

namespace engine {

FramePacer::Clock::time_point FramePacer::Deadline(Clock::time_point now, int framesPerSecond) {
    if (framesPerSecond <= 0) {
        framesPerSecond_ = 0;
        return now;
    }
    auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond));
    if (framesPerSecond != framesPerSecond_ || deadline_ + period < now) {
        framesPerSecond_ = framesPerSecond;
        deadline_ = now;
    }
    deadline_ += period;
    return deadline_;
}

}  // namespace engine
