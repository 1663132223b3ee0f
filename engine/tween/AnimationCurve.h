#pragma once

#include "engine/core/Reflection.h"

#include <vector>

namespace engine {

// One key of a curve: a value at a time, with the slopes on either side.
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;

    template <class R>
    static void Reflect(R& r) {
        r.Field("time", &Keyframe::time);
        r.Field("value", &Keyframe::value);
        r.Field("inTangent", &Keyframe::inTangent);
        r.Field("outTangent", &Keyframe::outTangent);
    }
};

// A key-framed curve (cubic Hermite between keys), used as a custom ease or a shaped value. Before the
// first key and after the last the curve holds the end values.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys);
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    float Evaluate(float time) const;
    const std::vector<Keyframe>& keys() const { return keys_; }
    void AddKey(Keyframe key);
    bool empty() const { return keys_.empty(); }

private:
    std::vector<Keyframe> keys_;  // sorted by time
};

// Curves read from a list of keys, or {"keys": [...]}.
template <>
struct Codec<AnimationCurve> {
    static bool Read(const Json& j, AnimationCurve& out, LoadContext& ctx);
    static Json Write(const AnimationCurve& c) { return Codec<std::vector<Keyframe>>::Write(c.keys()); }
};

}  // namespace engine
