#include "app/FrameStats.h"

#include <algorithm>
#include <cstdio>

namespace storeyline {

namespace {
constexpr double kPeriodicSeconds = 5.0;
}

void FrameStats::Frame(Clock::time_point began, Clock::time_point done) {
    const double busy = std::chrono::duration<double>(done - began).count();
    if (frames_ == 0) {
        first_ = began;
        spanStart_ = began;
    } else {
        const double interval = std::chrono::duration<double>(began - lastBegan_).count();
        intervals_.push_back(interval);
        spanIntervals_.push_back(interval);
    }
    ++frames_;
    busy_ += busy;
    if (counting_) worst_ = std::max(worst_, busy);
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

double FrameStats::P99(std::vector<double> intervals) {
    if (intervals.empty()) return 0;
    auto at = intervals.begin() + static_cast<long>((intervals.size() - 1) * 99 / 100);
    std::nth_element(intervals.begin(), at, intervals.end());
    return *at;
}

std::string FrameStats::Summary(bool paced) const {
    const double wall = frames_ > 0 ? std::chrono::duration<double>(lastDone_ - first_).count() : 0;
    char line[160];
    std::snprintf(line, sizeof line, "fps %.1f, busy %.3f ms/frame, worst %.2f ms", wall > 0 ? frames_ / wall : 0.0,
                  frames_ > 0 ? busy_ * 1000.0 / static_cast<double>(frames_) : 0.0, worst_ * 1000.0);
    std::string out = line;
    if (paced) {
        std::snprintf(line, sizeof line, ", p99 interval %.2f ms", P99(intervals_) * 1000.0);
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
                  100.0 * spanBusy_ / span, spanWorst_ * 1000.0, P99(spanIntervals_) * 1000.0);
    spanStart_ = now;
    spanFrames_ = 0;
    spanBusy_ = spanWorst_ = 0;
    spanIntervals_.clear();
    return line;
}

}  // namespace storeyline
