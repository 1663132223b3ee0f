#pragma once

#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// What a curve drives on its object. Rotations are keyed as Euler degrees and interpolated per axis, so
// a swing of more than half a turn plays as authored.
enum class CurveProperty { Position, Rotation, Scale, Active };
enum class CurveInterpolation { Linear, Smooth, Step };

struct ClipKey {
    float time = 0;
    Vector3 value{0, 0, 0};  // the active flag is x, 0 or 1
};

struct ClipCurve {
    std::string path;  // of the child object, relative to the animated object ("" is the object itself)
    CurveProperty property = CurveProperty::Position;
    CurveInterpolation interpolation = CurveInterpolation::Linear;
    std::vector<ClipKey> keys;  // sorted by time, at least one

    // Holds the first and last values outside the keys.
    Vector3 Evaluate(float time) const;

    // A rotation curve's value as a quaternion: Euler(Evaluate(time)) within a hundredth of a degree, and
    // exactly that at the keys and outside them, once the curve is baked (Bake again after changing keys).
    Quaternion EvaluateRotation(float time) const;
    // Turns a rotation curve's keys into quaternions once, so that sampling a pose needs no sine: each
    // stretch between two keys is walked through Euler angles in steps of a few degrees, and sampled by
    // blending the two steps either side. A step curve jumps from key to key, and is left as it is.
    void Bake();

private:
    // The share of the way from one key to the next, eased as the curve interpolates.
    float Eased(float u) const { return interpolation == CurveInterpolation::Smooth ? u * u * (3 - 2 * u) : u; }

    // From one key to the next, beside the steps that stand for it.
    struct Stretch {
        float start = 0;      // the first key's time
        float perSecond = 0;  // of the way to the next key
        uint32_t first = 0;   // its first step in turns_
        uint32_t steps = 1;   // after the first, the last of them the next key
    };
    std::vector<Quaternion> turns_;  // every stretch's steps, its two ends included, one after another
    std::vector<Stretch> stretches_;
};

// Inline: every joint of every character comes through here each frame.
inline Quaternion ClipCurve::EvaluateRotation(float time) const {
    if (turns_.empty()) return math::Euler(Evaluate(time));
    if (!(time > keys.front().time)) return turns_.front();  // a time that is no number too
    if (time >= keys.back().time) return turns_.back();
    // Clips hold a handful of keys: a walk along them beats a search.
    size_t k = 0;
    while (k + 1 < stretches_.size() && time >= stretches_[k + 1].start) ++k;
    const Stretch& st = stretches_[k];
    const float u = Eased(st.perSecond > 0 ? std::min((time - st.start) * st.perSecond, 1.0f) : 1);
    const float x = u * static_cast<float>(st.steps);  // not below zero: the whole steps are its integer part
    const uint32_t j = std::min(static_cast<uint32_t>(x), st.steps - 1);
    const float f = x - static_cast<float>(j);
    return math::Unit(turns_[st.first + j] * (1 - f) + turns_[st.first + j + 1] * f);
}

// Reaches every component of the animated object that registered a method of this name.
struct ClipEvent {
    float time = 0;
    std::string function;
    Json argument;
};

struct AnimationClip {
    std::string name;  // resource path, or the state that holds it inline
    float length = 1;  // seconds, above zero
    bool loop = false;
    std::vector<ClipCurve> curves;
    std::vector<ClipEvent> events;  // sorted by time
};

// Reads a clip document. Null, with error set to one line naming the clip, when it is malformed.
std::shared_ptr<const AnimationClip> ParseAnimationClip(const Json& json, const std::string& name, std::string& error);

}  // namespace engine
