#pragma once

#include "engine/core/Reflection.h"
#include "game/screens/tutorial/TutorialFlowSignals.h"

#include <vector>

namespace game {

struct CameraShowDelay {
    TutorialFlowSignalType Type = TutorialFlowSignalType::Undefined;
    float Delay = 0;

    template <class R>
    static void Reflect(R& r) {
        r.Field("Type", &CameraShowDelay::Type).Field("Delay", &CameraShowDelay::Delay);
    }
};

// "Settings/Game/TutorialFlowSettings": how long each tutorial camera show holds on its place.
struct TutorialFlowSettings {
    static constexpr float kFallbackDelay = 1.5f;

    float DefaultCameraShowDelay = kFallbackDelay;
    std::vector<CameraShowDelay> cameraShowDelays;

    // The first entry of the type counts; a type without one holds for the default. A hold that is not
    // a time (negative, not a number, or past a minute) would keep input off for good, so it gives way
    // to the default, and a broken default to the fallback.
    float DelayFor(TutorialFlowSignalType type) const;
    template <class S>
    float DelayFor(const S& signal) const {
        return DelayFor(EnumType(signal));
    }

    template <class R>
    static void Reflect(R& r) {
        r.Field("DefaultCameraShowDelay", &TutorialFlowSettings::DefaultCameraShowDelay)
            .Field("cameraShowDelays", &TutorialFlowSettings::cameraShowDelays);
    }
};

}  // namespace game
