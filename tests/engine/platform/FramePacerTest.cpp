#include "engine/platform/FramePacer.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace std::chrono;

namespace {

// How long a paced loop at 60 FPS takes: each frame works for `work`, and each sleep wakes `late`.
FramePacer::Clock::duration PacedLoop(int frames, FramePacer::Clock::duration work, FramePacer::Clock::duration late) {
    FramePacer pacer;
    FramePacer::Clock::time_point now{};
    const auto start = now;
    for (int frame = 0; frame < frames; ++frame) {
        now += work;
        auto deadline = pacer.Deadline(now, 60);
        if (deadline > now) now = deadline + late;
    }
    return now - start;
}

// A loop whose frames take 3 ms and whose sleeps wake 1.5 ms late still runs 600 frames in 10 s at 60 FPS.
TEST(FramePacer, KeepsTheRateWhenWakeUpsAreLate) {
    EXPECT_NEAR(duration<double>(PacedLoop(600, milliseconds(3), microseconds(1500))).count(), 10.0, 1.0 / 60);
}

TEST(FramePacer, StartsOverAfterAHitchOrARateChange) {
    const auto period = duration_cast<FramePacer::Clock::duration>(duration<double>(1.0 / 60));
    FramePacer pacer;
    FramePacer::Clock::time_point now{};
    pacer.Deadline(now, 60);
    // A frame of half a second is over when it ends: no wait after it, and no burst of frames to catch
    // up, the next one is a full period away.
    now += milliseconds(500);
    EXPECT_EQ(pacer.Deadline(now, 60), now);
    EXPECT_EQ(pacer.Deadline(now + milliseconds(2), 60), now + period);
    now += milliseconds(20);
    EXPECT_EQ(pacer.Deadline(now, 30), now);
    EXPECT_EQ(pacer.Deadline(now + milliseconds(2), 30),
              now + duration_cast<FramePacer::Clock::duration>(duration<double>(1.0 / 30)));
    EXPECT_EQ(pacer.Deadline(now, 0), now);
}

// Frames of 20 ms at 60 FPS never sleep: each late frame must not wait a period more, which would halve
// the frame rate of a loop that is only a little too slow.
TEST(FramePacer, ALoopSlowerThanTheRateNeverWaits) {
    EXPECT_EQ(PacedLoop(300, milliseconds(20), {}), milliseconds(20 * 300));
}

}  // namespace
