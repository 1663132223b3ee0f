#pragma once

#include <chrono>

namespace engine {

// Keeps a loop without vertical sync to a frame rate. Each deadline is the previous one plus a period, so a
// late wake-up shortens the next wait instead of slowing every frame down.
class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    // When the frame that ends at now should be over, for framesPerSecond (none when it is not positive).
    // Starts over after a rate change or a hitch of more than a frame, rather than rushing to catch up: that
    // frame is over now (no wait), the next one a period later.
    Clock::time_point Deadline(Clock::time_point now, int framesPerSecond);

private:
    Clock::time_point deadline_{};
    int framesPerSecond_ = 0;
};

}  // namespace engine
