/*
 * Records each requested effect in its world's history and then plays it as a plain rumble of one
 * strength and one length. The history fills whether or not a device is open. The device itself is
 * shared by the whole process, so it is opened and closed apart from any world.
 */
#include "engine/audio/Haptics.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <numeric>
#include <tuple>

namespace engine {

namespace {

SDL_Haptic*& Device() {
    static SDL_Haptic* device = nullptr;
    return device;
}

// SDL takes whole milliseconds, so 0.25 s becomes 250. Strength above 1 is cut to 1, and nothing
// plays at zero or below.
void Rumble(float strength, float seconds) {
    if (!Device() || strength <= 0 || seconds <= 0) return;
    SDL_HapticRumblePlay(Device(), std::clamp(strength, 0.0f, 1.0f), static_cast<Uint32>(seconds * 1000.0f));
}

// Strength and length of a preset on a rumble motor.
std::pair<float, float> PresetRumble(HapticPreset p) {
    switch (p) {
        case HapticPreset::Selection: return {0.3f, 0.02f};
        case HapticPreset::Success: return {0.6f, 0.12f};
        case HapticPreset::Warning: return {0.7f, 0.15f};
        case HapticPreset::Failure: return {0.9f, 0.2f};
        case HapticPreset::LightImpact: return {0.35f, 0.04f};
        case HapticPreset::MediumImpact: return {0.6f, 0.06f};
        case HapticPreset::HeavyImpact: return {1.0f, 0.08f};
        case HapticPreset::RigidImpact: return {0.8f, 0.03f};
        case HapticPreset::SoftImpact: return {0.4f, 0.08f};
        case HapticPreset::None: break;
    }
    // None ends here, and Rumble drops a zero strength.
    return {0, 0};
}

// An empty list has no largest element to read, so it counts as 0.
float MaxOf(const std::vector<float>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }
float SumOf(const std::vector<float>& v) { return std::accumulate(v.begin(), v.end(), 0.0f); }

}  // namespace

void Haptics::Record(const HapticEvent& e) {
    played_.push_back(e);
    // After 300 effects the list holds the newest 256 while count_ says 300.
    if (played_.size() > 256) played_.pop_front();
    ++count_;
}

void Haptics::Play(HapticPreset preset) {
    Record({HapticEvent::Kind::Preset, preset, 0, 0, 0});
    auto [strength, seconds] = PresetRumble(preset);
    Rumble(strength, seconds);
}

// Sharpness is only recorded; the motor gets the intensity for a fixed 0.03 s.
void Haptics::Transient(float intensity, float sharpness) {
    Record({HapticEvent::Kind::Transient, HapticPreset::None, intensity, sharpness, 0});
    Rumble(intensity, 0.03f);
}

void Haptics::Continuous(float intensity, float sharpness, float duration) {
    Record({HapticEvent::Kind::Continuous, HapticPreset::None, intensity, sharpness, duration});
    Rumble(intensity, duration);
}

void Haptics::Pattern(std::string_view, const HapticWaveform& waveform, const HapticRumble& rumble,
                      HapticPreset fallback) {
    // A rumble motor plays the rumble waveform, else the phone waveform, else the fallback preset, as one
    // effect over the whole length at its strongest amplitude.
    float strength = std::max(MaxOf(rumble.lowFrequency), MaxOf(rumble.highFrequency));
    // Timings {0.1, 0.2} with low {0.4, 0.8} and high {0.5} give strength 0.8 for 0.3 s.
    float seconds = SumOf(rumble.timings);
    // Strength and length are replaced together, so they come from the same waveform.
    if (strength <= 0 || seconds <= 0) {
        strength = MaxOf(waveform.amplitudes);
        seconds = SumOf(waveform.timings);
    }
    if (strength <= 0 || seconds <= 0) std::tie(strength, seconds) = PresetRumble(fallback);
    // The record holds the strength and length chosen above, and the fallback even when it was not
    // needed.
    Record({HapticEvent::Kind::Pattern, fallback, strength, 0, seconds});
    Rumble(strength, seconds);
}

bool Haptics::OpenDevice() {
    if (Device()) return true;
    // SDL counts these starts, so each one needs its own quit: below when no device fits, else in
    // CloseDevice.
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return false;
    for (int i = 0; i < SDL_NumHaptics(); ++i) {
        SDL_Haptic* h = SDL_HapticOpen(i);
        if (!h) continue;
        if (SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) {
            Device() = h;
            Log::Info("Haptics: rumble on {}", SDL_HapticName(i) ? SDL_HapticName(i) : "a haptic device");
            return true;
        }
        // A device that cannot rumble is closed again before the next is tried.
        SDL_HapticClose(h);
    }
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    return false;
}

void Haptics::CloseDevice() {
    if (!Device()) return;
    // The device must be closed while its subsystem still runs.
    SDL_HapticClose(Device());
    Device() = nullptr;
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

}  // namespace engine
