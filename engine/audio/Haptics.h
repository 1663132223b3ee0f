#pragma once

#include <array>
#include <cstddef>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class World;

// The preset effects of the haptics layer.
enum class HapticPreset { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact, RigidImpact, SoftImpact, None };

inline constexpr std::array<std::pair<std::string_view, HapticPreset>, 10> kHapticPresetNames{{
    {"Selection", HapticPreset::Selection},
    {"Success", HapticPreset::Success},
    {"Warning", HapticPreset::Warning},
    {"Failure", HapticPreset::Failure},
    {"LightImpact", HapticPreset::LightImpact},
    {"MediumImpact", HapticPreset::MediumImpact},
    {"HeavyImpact", HapticPreset::HeavyImpact},
    {"RigidImpact", HapticPreset::RigidImpact},
    {"SoftImpact", HapticPreset::SoftImpact},
    {"None", HapticPreset::None},
}};
inline std::span<const std::pair<std::string_view, HapticPreset>> EnumEntries(HapticPreset) { return kHapticPresetNames; }

// A waveform of segment durations (seconds) with an amplitude (0..1) each.
struct HapticWaveform {
    std::vector<float> timings;
    std::vector<float> amplitudes;

    template <class R>
    static void Reflect(R& r) {
        r.Field("timings", &HapticWaveform::timings);
        r.Field("amplitudes", &HapticWaveform::amplitudes);
    }
};
// A game-controller rumble: segment durations with low- and high-frequency motor amplitudes.
struct HapticRumble {
    std::vector<float> timings;
    std::vector<float> lowFrequency;
    std::vector<float> highFrequency;

    template <class R>
    static void Reflect(R& r) {
        r.Field("timings", &HapticRumble::timings);
        r.Field("lowFrequency", &HapticRumble::lowFrequency);
        r.Field("highFrequency", &HapticRumble::highFrequency);
    }
};

// One effect that was asked for.
struct HapticEvent {
    enum class Kind { Preset, Transient, Continuous, Pattern };
    Kind kind = Kind::Preset;
    HapticPreset preset = HapticPreset::None;  // the preset, or a pattern's fallback
    float intensity = 0;
    float sharpness = 0;
    float duration = 0;
};

// Haptic effects of one world. They go to SDL's rumble when a haptic device is open; every one is also
// recorded (the newest 256), so tests and the debug panel see what a phone would have felt.
class Haptics {
public:
    explicit Haptics(World&) {}

    void Play(HapticPreset preset);
    void Transient(float intensity, float sharpness);
    void Continuous(float intensity, float sharpness, float duration);
    void Pattern(std::string_view phonePattern, const HapticWaveform& waveform, const HapticRumble& rumble,
                 HapticPreset fallback);

    const std::deque<HapticEvent>& played() const { return played_; }
    size_t playedCount() const { return count_; }

    // The first haptic device SDL finds; false (and recording only) without one.
    static bool OpenDevice();
    static void CloseDevice();

private:
    void Record(const HapticEvent& e);
    std::deque<HapticEvent> played_;
    size_t count_ = 0;
};

}  // namespace engine
