#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

#include <vector>

namespace engine::di {
class SignalBus;
}

namespace game {

struct FPSAnalyzed;

// Measures real frame times and, every framesCount frames, fires their summary (FPSAnalyzed).
class FPSCounter : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("framesCount", &FPSCounter::framesCount);
        r.Inject(&FPSCounter::SignalBus);
    }

    void Awake() override;
    void Update() override;
    // One frame of that many real seconds.
    void AddFrame(float seconds);

    // The summary of a full buffer, in milliseconds. The percentile indices are clamped into the
    // buffer, so a short buffer still gives numbers; an empty one gives zeros.
    static FPSAnalyzed CalculateFramesParameters(std::vector<float> frames);

    int framesCount = 1200;
    engine::di::SignalBus* SignalBus = nullptr;

private:
    std::vector<float> framesLenghtData;
    int currentFrame = 0;
};

}  // namespace game
