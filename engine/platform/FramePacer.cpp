#include "engine/platform/FramePacer.h"

namespace engine {

FramePacer::Clock::time_point FramePacer::Deadline(Clock::time_point now, int framesPerSecond) {
    if (framesPerSecond <= 0) {
        framesPerSecond_ = 0;
        return now;
    }
    auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond));
    deadline_ += period;
    // After a rate change, or a frame that ran past its deadline by a whole period, the pace starts over:
    // this frame is over now and the next is a period away. (Waiting a period more after a late frame
    // would turn every slow frame into two.)
    if (framesPerSecond != framesPerSecond_ || deadline_ + period < now) {
        framesPerSecond_ = framesPerSecond;
        deadline_ = now;
    }
    return deadline_;
}

}  // namespace engine
