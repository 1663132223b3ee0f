#pragma once

#include "engine/audio/Haptics.h"

#include <string>

namespace game {

using HapticTypes = engine::HapticPreset;

struct Vibration {
    float intensity = 0;
    float sharpness = 0;

    template <class R>
    static void Reflect(R& r) {
        r.Field("intensity", &Vibration::intensity);
        r.Field("sharpness", &Vibration::sharpness);
    }
};

struct ContinuousVibration : Vibration {
    float duration = 0;

    template <class R>
    static void Reflect(R& r) {
        Vibration::Reflect(r);
        r.Field("duration", &ContinuousVibration::duration);
    }
};

// A pattern for each kind of device: the phone pattern text (iOS), a phone waveform (Android) and a
// game-controller rumble.
struct AdvancedVibration {
    std::string AHAPFile;
    engine::HapticWaveform waveFormAsset;
    engine::HapticRumble rumbleWaveFormAsset;

    template <class R>
    static void Reflect(R& r) {
        r.Field("AHAPFile", &AdvancedVibration::AHAPFile);
        r.Field("waveFormAsset", &AdvancedVibration::waveFormAsset);
        r.Field("rumbleWaveFormAsset", &AdvancedVibration::rumbleWaveFormAsset);
    }
};

}  // namespace game
