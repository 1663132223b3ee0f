/*
 * Collects unscaled frame times in a fixed buffer and turns each full buffer into one summary in
 * milliseconds. Awake sizes the buffer, Update feeds it through AddFrame, and the frame that fills
 * it fires the signal and starts the next round.
 */
#include "game/monetization/analytics/FPSCounter.h"

#include "engine/core/Time.h"
#include "engine/di/SignalBus.h"
#include "game/monetization/analytics/GameEventsRouters.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace game {

static const engine::ComponentRegistration<FPSCounter> STOREYLINE_UNIQUE_NAME(registration)("FPSCounter");

void FPSCounter::Awake() {
    // A zero or negative framesCount leaves the buffer empty, which AddFrame takes as switched
    // off. A later change of framesCount has no effect until Awake runs again.
    framesLenghtData.assign(static_cast<size_t>(std::max(framesCount, 0)), 0.0f);
    currentFrame = 0;
}

void FPSCounter::Update() { AddFrame(engine::Time::unscaledDeltaTime()); }

void FPSCounter::AddFrame(float seconds) {
    // No buffer, no summary: the counter is off.
    if (framesLenghtData.empty()) return;
    framesLenghtData[static_cast<size_t>(currentFrame)] = seconds;
    if (++currentFrame < static_cast<int>(framesLenghtData.size())) return;
    FPSAnalyzed summary = CalculateFramesParameters(framesLenghtData);
    // Without a bus or a declared signal this summary is dropped, but the buffer still restarts.
    if (SignalBus && SignalBus->IsDeclared<FPSAnalyzed>()) SignalBus->Fire(summary);
    std::fill(framesLenghtData.begin(), framesLenghtData.end(), 0.0f);
    currentFrame = 0;
}

// The frames are taken by value because sorting would reorder the caller's buffer.
FPSAnalyzed FPSCounter::CalculateFramesParameters(std::vector<float> frames) {
    FPSAnalyzed out;
    if (frames.empty()) return out;
    std::sort(frames.begin(), frames.end());
    const int n = static_cast<int>(frames.size());
    auto at = [&](float index) {
        // Halves go to the even index, in single precision, as the products are.
        const long i = std::lrint(index);
        return frames[static_cast<size_t>(std::clamp<long>(i, 0, n - 1))] * 1000.0f;
    };
    const float sum = std::accumulate(frames.begin(), frames.end(), 0.0f);
    out.AvgFrameLenght = sum / static_cast<float>(n) * 1000.0f;
    out.MaxFrameLenght = frames.back() * 1000.0f;
    // For an even count this is the upper of the two middle frames: index 600 of 1200.
    out.MedianFrameLenght = frames[static_cast<size_t>(n / 2)] * 1000.0f;
    // With 1200 frames the index is 960 here and 1140 on the next line.
    out.PercentileFrameLenght80 = at(static_cast<float>(n) * 0.8f);
    out.PercentileFrameLenght95 = at(static_cast<float>(n) * 0.95f);
    return out;
}

}  // namespace game
