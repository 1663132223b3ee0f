#pragma once

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Reflection.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace engine {

// Plays a controller on the object's children: named parameters drive a state machine per layer, and
// the layers' poses blend by weight. Sampled once per frame in the animation phase, after Update.
// An animator whose controller or clips are missing or broken stays in its entry states and moves
// nothing.
class Animator : public Component {
public:
    std::string controller;  // resource path of the controller asset

    // Every clip event that fires, besides the methods of that name on the object's components.
    Event<const ClipEvent&> AnimationEventRaised;

    // Replaces the controller and binds its clips to the children now (on Awake when not yet awake).
    void SetController(std::shared_ptr<const AnimatorController> runtimeController);
    const AnimatorController* runtimeController() const { return controller_.get(); }
    // Bound to a sound controller: it plays.
    bool playing() const { return playing_; }

    void SetFloat(const std::string& name, float value);
    // Moves the float toward target: what is left of the distance shrinks by e^(-deltaTime / dampTime),
    // so frames of any length add up to the same curve. A damping time of zero sets it at once.
    void SetFloat(const std::string& name, float target, float dampTime, float deltaTime);
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    // Stays set until a transition that tests it fires.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool GetTrigger(const std::string& name) const;

    int layerCount() const { return static_cast<int>(weights_.size()); }
    int GetLayerIndex(const std::string& name) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);
    void SetLayerWeight(const std::string& layer, float weight);

    // Empty for a layer that does not exist.
    std::string CurrentStateName(int layer) const;
    bool IsInState(int layer, const std::string& state) const { return CurrentStateName(layer) == state; }
    bool IsInTransition(int layer) const;
    float NormalizedTime(int layer) const;

    // One frame of deltaTime seconds: state machines, then the pose, then clip events.
    void Evaluate(float deltaTime);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override { OnDisable(); }

    template <class R>
    static void Reflect(R& r) {
        r.Field("controller", &Animator::controller)
            .Method("SetTrigger", &Animator::SetTrigger)
            .Method("ResetTrigger", &Animator::ResetTrigger);
    }

private:
    // One driven value: a property of a child object.
    struct Binding {
        Ref<GameObject> object;
        Transform* transform = nullptr;
        CurveProperty property = CurveProperty::Position;
    };
    // Values of the bindings one motion touches, with the list of those touched.
    struct Pose {
        std::vector<Vector3> vec;
        std::vector<Quaternion> rot;
        std::vector<unsigned> mark;
        std::vector<int> touched;
        unsigned stamp = 0;
        void Resize(size_t n);
        void Begin();
        bool Has(int i) const { return mark[static_cast<size_t>(i)] == stamp; }
        void Touch(int i);
    };
    struct ClipBinding {
        const AnimationClip* clip = nullptr;
        std::vector<int> curves;  // binding of each curve
    };
    struct LayerState {
        int state = 0;
        float time = 0;  // normalized, grows past 1 as the state repeats
        bool fresh = true;
        int next = -1;
        float nextTime = 0;
        bool nextFresh = true;
        float elapsed = 0, duration = 0;
    };

    const AnimatorParameter* Parameter(const std::string& name, AnimatorParameterType type) const;
    int ParameterIndex(const std::string& name, AnimatorParameterType type, bool report) const;
    void Bind();
    const ClipBinding* BindingOf(const AnimationClip* clip) const;
    float StateLength(const AnimatorState& state) const;
    void BlendWeights(const AnimatorState& state, int& a, int& b, float& u) const;
    bool ConditionsMet(const AnimatorTransition& t) const;
    void Advance(int layer, float deltaTime);
    void Play(const AnimatorState& state, float from, float to, bool fresh);
    void SampleClip(const AnimationClip& clip, float normalizedTime, Pose& out) const;
    void SampleState(const AnimatorState& state, float normalizedTime, Pose& out, Pose& scratch) const;
    void Mix(Pose& a, const Pose& b, float u) const;
    void ApplyLayer(const Pose& layer, float weight, LayerBlending blending);
    void Write();
    void RaiseEvents();

    std::shared_ptr<const AnimatorController> controller_;
    bool playing_ = false;
    bool bindFailed_ = false;
    bool awoken_ = false;
    std::vector<float> values_;
    std::vector<float> weights_;
    std::vector<LayerState> layers_;
    std::vector<int> consumed_;
    std::vector<Binding> bindings_;
    std::vector<ClipBinding> clipBindings_;
    std::vector<Vector3> restVec_, accVec_;
    std::vector<Quaternion> restRot_, accRot_;
    Pose poseA_, poseB_, scratchA_, scratchB_;
    std::vector<const ClipEvent*> pendingEvents_;
    mutable std::set<std::string, std::less<>> warned_;
    int systemSlot_ = -1;
    friend class AnimationSystem;
};

}  // namespace engine
