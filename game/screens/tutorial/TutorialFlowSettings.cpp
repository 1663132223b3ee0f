/*
 * Picks the hold time of a camera show in three stages: the type's own entry, then the default,
 * then the built-in fallback.
 */
#include "game/screens/tutorial/TutorialFlowSettings.h"

#include "engine/core/Log.h"

#include <cmath>

namespace game {

namespace {

constexpr float kLongestHold = 60;

// Both ends count: 0 and 60 pass, -1 and 61 do not.
bool Usable(float seconds) { return std::isfinite(seconds) && seconds >= 0 && seconds <= kLongestHold; }

float Fallback(float defaultDelay) {
    if (Usable(defaultDelay)) return defaultDelay;
    engine::Log::Error("Settings/Game/TutorialFlowSettings: DefaultCameraShowDelay {} is not a hold time; {} s is used",
                       defaultDelay, TutorialFlowSettings::kFallbackDelay);
    return TutorialFlowSettings::kFallbackDelay;
}

}  // namespace

// With an entry of -1 and a default of 2, the entry is logged and 2 is returned.
float TutorialFlowSettings::DelayFor(TutorialFlowSignalType type) const {
    for (const auto& entry : cameraShowDelays) {
        if (entry.Type != type) continue;
        if (Usable(entry.Delay)) return entry.Delay;
        engine::Log::Error("Settings/Game/TutorialFlowSettings: the {} show's delay {} is not a hold time; the default is used",
                           engine::EnumToString(type), entry.Delay);
        // A bad first entry ends the search, even if a later one of the same type is usable.
        break;
    }
    return Fallback(DefaultCameraShowDelay);
}

}  // namespace game
