#include "engine/platform/FramePacer.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace std::chrono;

namespace {

// A loop whose frames take 3 ms and whose sleeps wake 1.5 ms late still runs 600 frames in 10 s at 60 FPS.
TEST(FramePacer, KeepsTheRateWhenWakeUpsAreLate) {
    FramePacer pacer;
    FramePacer::Clock::time_point now{};
    const auto start = now;
    for (int frame = 0; frame < 600; ++frame) {
        now += milliseconds(3);
        auto deadline = pacer.Deadline(now, 60);
        if (deadline > now) now = deadline + microseconds(1500);
    }
    EXPECT_NEAR(duration<double>(now - start).count(), 10.0, 1.0 / 60);
}

TEST(FramePacer, StartsOverAfterAHitchOrARateChange) {
    FramePacer pacer;
    FramePacer::Clock::time_point now{};
    pacer.Deadline(now, 60);
    // A frame of half a second: no burst of frames to catch up, the next one is a full period away.
    now += milliseconds(500);
    EXPECT_EQ(pacer.Deadline(now, 60), now + duration_cast<FramePacer::Clock::duration>(duration<double>(1.0 / 60)));
    now += milliseconds(1);
    EXPECT_EQ(pacer.Deadline(now, 30), now + duration_cast<FramePacer::Clock::duration>(duration<double>(1.0 / 30)));
    EXPECT_EQ(pacer.Deadline(now, 0), now);
}

}  // namespace
