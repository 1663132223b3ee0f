/*
 * Stores a decibel value per named group and turns it into a linear gain on request. Names are
 * searched in order, and an unknown one changes nothing.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>

namespace engine {

AudioMixer::AudioMixer(std::vector<std::string> groups) {
    for (auto& g : groups) groups_.push_back({std::move(g), 0});
}

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
    for (auto& g : groups_)
        if (g.name == name) {
            // NaN and both infinities become silence, so no such value reaches a voice.
            g.decibels = std::isfinite(decibels) ? decibels : kSilence;
            return true;
        }
    return false;
}

bool AudioMixer::GetFloat(std::string_view name, float& decibels) const {
    for (auto& g : groups_)
        if (g.name == name) {
            decibels = g.decibels;
            return true;
        }
    return false;
}

float AudioMixer::Gain(std::string_view group) const {
    for (auto& g : groups_)
        if (g.name == group) return DecibelsToGain(g.decibels);
    return 1.0f;
}

// 0 dB gives 1, -20 dB gives 10^-1 = 0.1, and -80 dB gives exactly 0.
float AudioMixer::DecibelsToGain(float decibels) {
    if (decibels <= kSilence) return 0;
    return std::pow(10.0f, decibels / 20.0f);
}

}  // namespace engine
