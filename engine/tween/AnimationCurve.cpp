/*
 * Evaluates keyframes as cubic Hermite pieces, holding the end values outside their range. The
 * constructor and AddKey keep keys_ sorted by time, which the binary searches rely on; loaded keys
 * pass through the constructor, so they may come in any order.
 */
#include "engine/tween/AnimationCurve.h"

#include <algorithm>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // Stable, so keys sharing a time keep their order and form a step to the last one's value.
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Two keys at one time would divide by zero, so the slope falls to 0.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

void AnimationCurve::AddKey(Keyframe key) {
    auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    keys_.insert(at, key);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // The returns above leave times strictly between the end keys, so next has a key before it.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    float span = b.time - a.time;
    if (span <= 0) return b.value;
    float s = (time - a.time) / span;
    // With flat tangents from 0 to 10, s = 0.25 gives 1.5625.
    float s2 = s * s, s3 = s2 * s;
    // Cubic Hermite with the tangents as slopes per unit of time.
    return (2 * s3 - 3 * s2 + 1) * a.value + (s3 - 2 * s2 + s) * span * a.outTangent + (-2 * s3 + 3 * s2) * b.value +
           (s3 - s2) * span * b.inTangent;
}

bool Codec<AnimationCurve>::Read(const Json& j, AnimationCurve& out, LoadContext& ctx) {
    const Json* list = &j;
    if (j.is_object() && j.contains("keys")) list = &j["keys"];
    std::vector<Keyframe> keys;
    if (!Codec<std::vector<Keyframe>>::Read(*list, keys, ctx)) return false;
    out = AnimationCurve(std::move(keys));
    return true;
}

}  // namespace engine
