#pragma once

#include "engine/anim/AnimationClip.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0;  // bools and triggers: 0 or 1
};

// If / IfNot test a bool or a trigger; Equals / NotEqual an int; Greater / Less an int or a float.
enum class ConditionMode { If, IfNot, Equals, NotEqual, Greater, Less };

struct AnimatorCondition {
    int parameter = -1;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
};

struct AnimatorTransition {
    int to = -1;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;  // normalized time of the source state
    float duration = 0;  // seconds of cross-fade
};

// A clip played at a threshold of the blend tree's float parameter.
struct BlendChild {
    std::shared_ptr<const AnimationClip> clip;
    float threshold = 0;
};

// Plays a clip, a 1D blend tree of clips, or nothing (a layer at rest).
struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    int blendParameter = -1;
    std::vector<BlendChild> blend;  // sorted by threshold
    float speed = 1;
    std::vector<AnimatorTransition> transitions;
};

// Override layers replace the values below them by their weight; additive layers add their difference
// from the rest pose.
enum class LayerBlending { Override, Additive };

struct AnimatorLayer {
    std::string name;
    LayerBlending blending = LayerBlending::Override;
    float weight = 0;
    int entry = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyState;  // tried before the current state's own
};

struct AnimatorController {
    std::string path;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;
    // Empty when sound. A broken controller keeps what it could read, so animators report their entry
    // states and hold their parameters, but they never play it.
    std::string error;

    int FindParameter(std::string_view name) const;
    int FindLayer(std::string_view name) const;
    int FindState(int layer, std::string_view name) const;
    // Every distinct clip, for binding.
    std::vector<const AnimationClip*> Clips() const;
};

// Reads a controller document; clips are resource paths or inline clip objects.
std::shared_ptr<const AnimatorController> ParseAnimatorController(const Json& json, const std::string& path);

// Loads "path" (and its clips) once; later loads share it. A missing or broken asset logs one error
// line, on its first load, naming the asset and what is wrong.
std::shared_ptr<const AnimatorController> LoadAnimatorController(const std::string& path);
// Forgets the loaded controllers and clips, so edited content reads again.
void ClearAnimationCache();

}  // namespace engine
