/*
 * Loads and saves camera shake profiles and plays them as sums of sine waves. The codec fills a
 * NoiseProfileRef from a path or an inline object; Advance then moves the component's clock and
 * samples the position and orientation octaves at that time. The same clock value and gain give
 * the same offsets.
 */
#include "engine/camera/RigNoise.h"

#include "engine/core/Resources.h"

#include <cmath>

namespace engine {

static const ComponentRegistration<RigNoise> STOREYLINE_UNIQUE_NAME(registration)("RigNoise");

bool Codec<NoiseProfileRef>::Read(const Json& j, NoiseProfileRef& out, LoadContext& ctx) {
    if (j.is_null()) {
        out = {};
        return true;
    }
    if (j.is_string()) {
        out.path = j.get<std::string>();
        // On failure the path is kept, so writing the reference back preserves it, while the empty
        // profile yields no shake.
        out.profile = Resources::Load<NoiseProfile>(out.path);
        if (!out.profile) ctx.Error("noise profile '" + out.path + "' did not load");
        return out.profile != nullptr;
    }
    if (j.is_object()) {
        auto p = std::make_shared<NoiseProfile>();
        bool ok = ReadFields(j, *p, ctx);
        out = {"", std::move(p)};
        return ok;
    }
    ctx.Error("expected a noise profile path or object");
    return false;
}

Json Codec<NoiseProfileRef>::Write(const NoiseProfileRef& v) {
    // The path wins over the loaded data, so a shared profile is saved as a reference and not
    // expanded inline.
    if (!v.path.empty()) return v.path;
    return v.profile ? WriteFields(*v.profile) : Json(nullptr);
}

namespace {
// Fixed phases keep the axes out of step with one another and every run identical.
Vector3 Sample(const std::vector<NoiseOctave>& octaves, float t, float gain, float seed) {
    Vector3 sum{0, 0, 0};
    constexpr float kTwoPi = 6.28318530718f;
    for (size_t i = 0; i < octaves.size(); ++i) {
        const auto& o = octaves[i];
        for (int axis = 0; axis < 3; ++axis) {
            // Octave 1 on axis 2 with seed 0.9 starts at 0.9 + 1.7 + 4.6 = 7.2 radians.
            float phase = seed + 1.7f * static_cast<float>(i) + 2.3f * static_cast<float>(axis);
            sum[axis] += o.amplitude[axis] * gain * std::sin(kTwoPi * o.frequency[axis] * t + phase);
        }
    }
    return sum;
}
}  // namespace

void RigNoise::Advance(float dt, Vector3& positionOffset, Vector3& rotationOffsetDegrees) {
    // The gain scales the clock's step, not the frequency, so changing it in mid-shake alters the
    // speed without a jump. The clock also runs while the amplitude is 0.
    time_ += dt * frequencyGain;
    // Cleared before the early return, since the caller passes in vectors it has not set.
    positionOffset = {0, 0, 0};
    rotationOffsetDegrees = {0, 0, 0};
    if (!profile.profile || amplitudeGain == 0) return;
    positionOffset = Sample(profile.profile->position, time_, amplitudeGain, 0.0f);
    // The different seed keeps rotation from swinging in step with position.
    rotationOffsetDegrees = Sample(profile.profile->orientation, time_, amplitudeGain, 0.9f);
}

}  // namespace engine
