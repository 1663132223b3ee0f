/*
 * Measures frames from their begin and end times, keeping totals for the whole run beside a second
 * set for the current reporting span. Frame feeds both sets, Summary reads the run's, and Periodic
 * reports the span and starts a new one. Intervals go into a Spread, a histogram with logarithmic
 * buckets, so a percentile needs no list of samples.
 */
#include "app/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace storeyline {

namespace {
constexpr double kPeriodicSeconds = 5.0;
constexpr double kSmallestInterval = 1e-6;
const double kBucketRatio = std::log(1.01);
}  // namespace

void FrameStats::Spread::Add(double seconds) {
    // An interval of 10 ms is 10000 times the smallest, and ln(10000) / ln(1.01) is about 925.6,
    // so its index is 925 before the cap. Zero or negative intervals, which have no usable
    // logarithm, go to bucket 0.
    const double steps = seconds > kSmallestInterval ? std::log(seconds / kSmallestInterval) / kBucketRatio : 0.0;
    const size_t bucket = std::min(counts_.size() - 1, static_cast<size_t>(steps));
    ++counts_[bucket];
    ++total_;
}

double FrameStats::Spread::P99() const {
    if (total_ == 0) return 0;
    // the same rank a sorted list would give at 99 %
    const std::uint64_t rank = (total_ - 1) * 99 / 100;
    std::uint64_t seen = 0;
    size_t bucket = 0;
    for (; bucket < counts_.size(); ++bucket) {
        seen += counts_[bucket];
        // The rank counts from zero: with 200 samples it is 197, and the search stops at the
        // bucket holding the 198th smallest.
        if (seen > rank) break;
    }
    // the middle of the bucket, so the answer is off by at most half its width
    return kSmallestInterval * std::exp((static_cast<double>(bucket) + 0.5) * kBucketRatio);
}

void FrameStats::Spread::Clear() {
    counts_.fill(0);
    total_ = 0;
}

void FrameStats::Frame(Clock::time_point began, Clock::time_point done) {
    const double busy = std::chrono::duration<double>(done - began).count();
    if (frames_ == 0) {
        first_ = began;
        spanStart_ = began;
    } else {
        // Intervals run from start to start, so n frames give n - 1 of them.
        const double interval = std::chrono::duration<double>(began - lastBegan_).count();
        intervals_.Add(interval);
        spanIntervals_.Add(interval);
    }
    ++frames_;
    busy_ += busy;
    if (counting_) worst_ = std::max(worst_, busy);
    // Switched on after the worst time is updated, so counting begins with the following frame.
    if (countNext_) {
        counting_ = true;
        countNext_ = false;
    }
    ++spanFrames_;
    spanBusy_ += busy;
    spanWorst_ = std::max(spanWorst_, busy);
    lastBegan_ = began;
    lastDone_ = done;
}

std::string FrameStats::Summary(bool paced) const {
    const double wall = frames_ > 0 ? std::chrono::duration<double>(lastDone_ - first_).count() : 0;
    char line[160];
    std::snprintf(line, sizeof line, "fps %.1f, busy %.3f ms/frame, worst %.2f ms", wall > 0 ? frames_ / wall : 0.0,
                  frames_ > 0 ? busy_ * 1000.0 / static_cast<double>(frames_) : 0.0, worst_ * 1000.0);
    std::string out = line;
    if (paced) {
        std::snprintf(line, sizeof line, ", p99 interval %.2f ms", intervals_.P99() * 1000.0);
        out += line;
    }
    return out;
}

std::string FrameStats::Periodic(Clock::time_point now) {
    const double span = std::chrono::duration<double>(now - spanStart_).count();
    if (spanFrames_ == 0 || span < kPeriodicSeconds) return {};
    char line[200];
    std::snprintf(line, sizeof line,
                  "Frames: %.1f FPS, busy %.2f ms/frame (%.0f %% of the frame), worst %.2f ms, p99 interval %.2f ms",
                  spanFrames_ / span, spanBusy_ * 1000.0 / static_cast<double>(spanFrames_),
                  100.0 * spanBusy_ / span, spanWorst_ * 1000.0, spanIntervals_.P99() * 1000.0);
    // The run's totals and lastBegan_ stay, so the next span's first interval reaches back to this
    // span's last frame.
    spanStart_ = now;
    spanFrames_ = 0;
    spanBusy_ = spanWorst_ = 0;
    spanIntervals_.Clear();
    return line;
}

}  // namespace storeyline
