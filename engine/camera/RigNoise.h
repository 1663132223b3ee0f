#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

// One layer of a noise profile: a sine per axis with its frequency (Hz) and amplitude.
struct NoiseOctave {
    Vector3 frequency{1, 1, 1};
    Vector3 amplitude{0, 0, 0};
    template <class R>
    static void Reflect(R& r) {
        r.Field("frequency", &NoiseOctave::frequency);
        r.Field("amplitude", &NoiseOctave::amplitude);
    }
};

// A camera shake pattern: position offsets in the camera's own axes (metres) and rotation offsets
// (degrees about x, y, z).
struct NoiseProfile {
    std::vector<NoiseOctave> position;
    std::vector<NoiseOctave> orientation;
    template <class R>
    static void Reflect(R& r) {
        r.Field("position", &NoiseProfile::position);
        r.Field("orientation", &NoiseProfile::orientation);
    }
};

// A profile named by resource path ("Settings/Cameras/LightShakeNoise") or written inline.
struct NoiseProfileRef {
    std::string path;
    std::shared_ptr<const NoiseProfile> profile;
    bool empty() const { return !profile; }
};

template <>
struct Codec<NoiseProfileRef> {
    static bool Read(const Json& j, NoiseProfileRef& out, LoadContext& ctx);
    static Json Write(const NoiseProfileRef& v);
};

// Procedural shake of the rig camera on the same object. The gains scale the profile; both at 0 is
// exactly still, which is how the game keeps cameras calm between shakes.
class RigNoise : public Component {
public:
    NoiseProfileRef profile;
    float amplitudeGain = 1;
    float frequencyGain = 1;

    void SetProfile(std::shared_ptr<const NoiseProfile> p) { profile = {"", std::move(p)}; }
    void SetProfile(const NoiseProfileRef& p) { profile = p; }

    // Advances the noise clock by dt and returns the offsets for this frame.
    void Advance(float dt, Vector3& positionOffset, Vector3& rotationOffsetDegrees);
    float noiseTime() const { return time_; }

    template <class R>
    static void Reflect(R& r) {
        r.Field("profile", &RigNoise::profile);
        r.Field("amplitudeGain", &RigNoise::amplitudeGain);
        r.Field("frequencyGain", &RigNoise::frequencyGain);
    }

private:
    float time_ = 0;
};

}  // namespace engine
