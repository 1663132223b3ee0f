#pragma once

#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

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
};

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
