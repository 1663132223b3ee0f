#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <string>

namespace storeyline {

// How the run's frames went: frames per second, the time each frame worked (stepping and drawing, not the
// wait for the next frame), the worst of those while a level is played (its loading frames are not
// counted), and the spread of the intervals between frames. The summary line carries them, and a window
// logs them every few seconds.
class FrameStats {
public:
    using Clock = std::chrono::steady_clock;

    // A frame that began at `began` and was busy until `done`.
    void Frame(Clock::time_point began, Clock::time_point done);
    // The frames from the next one on count towards the worst (a level has started), or stop counting
    // (the next level loads).
    void CountWorstFromNextFrame() { countNext_ = true; }
    void StopCountingWorst() { counting_ = countNext_ = false; }

    long frames() const { return frames_; }
    double worstMs() const { return worst_ * 1000.0; }
    // "fps 60.0, busy 4.213 ms/frame, worst 7.90 ms", and the p99 interval when the frames were paced.
    std::string Summary(bool paced) const;
    // Once every few seconds, the line for the span since the last one; empty in between.
    std::string Periodic(Clock::time_point now);

    // The spread of frame intervals in buckets 1 % wide from a microsecond to twenty minutes: a run of any
    // length keeps the same few kilobytes, and a percentile read from it is within half a percent.
    class Spread {
    public:
        void Add(double seconds);
        // The interval that 99 % of those added do not exceed; 0 when none was added.
        double P99() const;
        void Clear();

    private:
        std::array<std::uint32_t, 2150> counts_{};
        std::uint64_t total_ = 0;
    };

private:

    long frames_ = 0;
    double busy_ = 0, worst_ = 0;
    bool counting_ = false, countNext_ = false;
    Clock::time_point first_{}, lastBegan_{}, lastDone_{};
    Spread intervals_;  // of the seconds between the starts of consecutive frames

    Clock::time_point spanStart_{};
    long spanFrames_ = 0;
    double spanBusy_ = 0, spanWorst_ = 0;
    Spread spanIntervals_;
};

}  // namespace storeyline
