/*
 * Plays an animator controller on an object and its children. SetController copies the parameter
 * defaults and layer weights, and Bind ties the curves of the clips to transforms and records the
 * rest pose; nothing plays before both have succeeded. Each frame Evaluate advances the state
 * machines of the layers, lays their poses over the rest pose in layer order, writes the result to
 * the transforms and then raises the clip events that were passed. Parameters of every type live
 * as floats in values_, which is what conditions and blends read.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

namespace engine {

static const ComponentRegistration<Animator> STOREYLINE_UNIQUE_NAME(registration)("Animator");

namespace {
const char* TypeName(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Float: return "Float";
        case AnimatorParameterType::Int: return "Int";
        case AnimatorParameterType::Bool: return "Bool";
        case AnimatorParameterType::Trigger: return "Trigger";
    }
    return "?";
}

Vector3 Blend3(const Vector3& a, const Vector3& b, float u) { return a + (b - a) * u; }
constexpr float kNegligibleBlend = 1e-3f;

// The shorter way from a to b, normalised along the chord: poses blended every frame for every joint, and
// between two poses of one character the angles are small enough that it reads as the arc. The ends are
// exact.
Quaternion BlendRotation(const Quaternion& a, const Quaternion& b, float u) {
    if (u <= 0) return a;
    if (u >= 1) return b;
    // A quaternion and its negative are the same turn; the one with the positive dot product lies
    // on the shorter side.
    const Quaternion to = glm::dot(a, b) < 0 ? -b : b;
    return math::Unit(a * (1 - u) + to * u);
}
}  // namespace

// A clip may touch each slot once at most, so reserving n spares allocations while sampling.
void Animator::Pose::Resize(size_t n) {
    vec.assign(n, Vector3(0));
    rot.assign(n, Quaternion(1, 0, 0, 0));
    mark.assign(n, 0);
    touched.clear();
    touched.reserve(n);
    stamp = 0;
}

// Moving the stamp on makes the old marks stale without clearing them. The values of the last use
// stay in vec and rot, and count for nothing until their slot is touched again.
void Animator::Pose::Begin() {
    ++stamp;
    touched.clear();
}

// Lists a slot once even if two curves of a clip drive it; listed twice, it would be blended twice
// by Mix and ApplyLayer.
void Animator::Pose::Touch(int i) {
    if (Has(i)) return;
    mark[static_cast<size_t>(i)] = stamp;
    touched.push_back(i);
}

// A controller handed over before this call waits unbound until now, and takes precedence over the
// path. The flag is set first, so that SetController binds at once.
void Animator::Awake() {
    awoken_ = true;
    if (controller_) Bind();
    else if (!controller.empty()) SetController(LoadAnimatorController(controller));
}

void Animator::OnEnable() { gameObject().world().Service<AnimationSystem>().Add(*this); }

void Animator::OnDisable() {
    if (auto* system = gameObject().world().FindService<AnimationSystem>()) system->Remove(*this);
}

// Starts afresh: parameters, weights and states go back to the controller's defaults, and names
// already warned about may be reported again. Null leaves the animator stopped.
void Animator::SetController(std::shared_ptr<const AnimatorController> runtimeController) {
    controller_ = std::move(runtimeController);
    values_.clear();
    weights_.clear();
    layers_.clear();
    warned_.clear();
    playing_ = false;
    if (!controller_) return;
    for (auto& p : controller_->parameters) values_.push_back(p.defaultValue);
    for (auto& l : controller_->layers) {
        // A copy, since the controller is const and may be shared while weights change per
        // animator.
        weights_.push_back(l.weight);
        LayerState s;
        s.state = l.entry;
        layers_.push_back(s);
    }
    if (awoken_) Bind();
}

// Gives each pair of object and property one slot, shared by the clips that drive it: if a walk
// and a run both turn the same hip, both write to one index and can be blended there. Any early
// return leaves playing_ false, and Evaluate then does nothing.
void Animator::Bind() {
    playing_ = false;
    bindFailed_ = false;
    bindings_.clear();
    clipBindings_.clear();
    if (!controller_ || !controller_->error.empty()) return;
    Transform& root = transform();
    for (const AnimationClip* clip : controller_->Clips()) {
        ClipBinding cb;
        cb.clip = clip;
        for (auto& curve : clip->curves) {
            Transform* t = curve.path.empty() ? &root : root.Find(curve.path);
            if (!t) {
                Log::Error("Animator on '{}': the clip '{}' of '{}' names an unknown object '{}'; it stays in its "
                           "entry state",
                           gameObject().name(), clip->name, controller_->path, curve.path);
                // One unknown object drops all the bindings, so a controller is bound whole or not
                // at all. The flag also keeps later parameter and layer warnings quiet.
                bindings_.clear();
                clipBindings_.clear();
                bindFailed_ = true;
                return;
            }
            int index = -1;
            for (size_t b = 0; b < bindings_.size(); ++b)
                if (bindings_[b].transform == t && bindings_[b].property == curve.property) index = static_cast<int>(b);
            if (index < 0) {
                index = static_cast<int>(bindings_.size());
                bindings_.push_back({Ref<GameObject>(&t->gameObject()), t, curve.property});
            }
            // Runs parallel to the clip's curves: entry c is the slot of curve c, as SampleClip
            // expects.
            cb.curves.push_back(index);
        }
        clipBindings_.push_back(std::move(cb));
    }
    const size_t n = bindings_.size();
    restVec_.assign(n, Vector3(0));
    restRot_.assign(n, Quaternion(1, 0, 0, 0));
    // The rest pose is whatever the transforms hold at this moment, so a controller swapped in
    // mid-motion takes that pose as its rest. Override layers start from it and additive layers
    // measure their offset against it.
    for (size_t i = 0; i < n; ++i) {
        const Transform& t = *bindings_[i].transform;
        switch (bindings_[i].property) {
            case CurveProperty::Position: restVec_[i] = t.localPosition(); break;
            case CurveProperty::Rotation: restRot_[i] = t.localRotation(); break;
            case CurveProperty::Scale: restVec_[i] = t.localScale(); break;
            case CurveProperty::Active: restVec_[i] = Vector3(t.gameObject().activeSelf() ? 1.0f : 0.0f, 0, 0); break;
        }
    }
    accVec_ = restVec_;
    accRot_ = restRot_;
    for (Pose* p : {&poseA_, &poseB_, &scratchA_, &scratchB_}) p->Resize(n);
    playing_ = true;
}

// Compares addresses, not names, so the clip must be the very object that Bind got from the
// controller.
const Animator::ClipBinding* Animator::BindingOf(const AnimationClip* clip) const {
    for (auto& cb : clipBindings_)
        if (cb.clip == clip) return &cb;
    return nullptr;
}

// Parameters.

int Animator::ParameterIndex(const std::string& name, AnimatorParameterType type, bool report) const {
    // An unknown name and a wrong type both give -1. Setters ask for a report and then change
    // nothing; getters stay quiet and return zero or false.
    int index = controller_ ? controller_->FindParameter(name) : -1;
    const bool fits = index >= 0 && controller_->parameters[static_cast<size_t>(index)].type == type;
    if (fits) return index;
    // A broken controller was reported once already; do not add a line per parameter on top.
    const bool reported = !controller_ || !controller_->error.empty() || bindFailed_;
    // The insert comes last, so a name is marked only when its warning is really written, and then
    // warns once per controller.
    if (report && !reported && warned_.insert(name).second) {
        if (index < 0)
            Log::Warning("Animator on '{}': '{}' has no parameter '{}'", gameObject().name(), controller_->path, name);
        else
            Log::Warning("Animator on '{}': the parameter '{}' of '{}' is of type {}, not {}", gameObject().name(), name,
                         controller_->path, TypeName(controller_->parameters[static_cast<size_t>(index)].type),
                         TypeName(type));
    }
    return -1;
}

void Animator::SetFloat(const std::string& name, float value) {
    int i = ParameterIndex(name, AnimatorParameterType::Float, true);
    if (i >= 0) values_[static_cast<size_t>(i)] = value;
}

// Closes the gap to the target exponentially, so two half steps end where one whole step does.
// From 0 toward 10 with a damp time of 0.5, half a second leaves 37% of the gap and gives about
// 6.3.
void Animator::SetFloat(const std::string& name, float target, float dampTime, float deltaTime) {
    int i = ParameterIndex(name, AnimatorParameterType::Float, true);
    if (i < 0) return;
    float& v = values_[static_cast<size_t>(i)];
    // Also keeps the division below from a damp time of zero.
    if (dampTime <= 0) {
        v = target;
        return;
    }
    // A negative delta counts as zero and leaves the value where it is.
    v = target + (v - target) * std::exp(-std::max(deltaTime, 0.0f) / dampTime);
}

float Animator::GetFloat(const std::string& name) const {
    int i = ParameterIndex(name, AnimatorParameterType::Float, false);
    return i >= 0 ? values_[static_cast<size_t>(i)] : 0.0f;
}

// Stored as a float, which holds whole numbers exactly up to 16,777,216.
void Animator::SetInteger(const std::string& name, int value) {
    int i = ParameterIndex(name, AnimatorParameterType::Int, true);
    if (i >= 0) values_[static_cast<size_t>(i)] = static_cast<float>(value);
}

int Animator::GetInteger(const std::string& name) const {
    int i = ParameterIndex(name, AnimatorParameterType::Int, false);
    return i >= 0 ? static_cast<int>(values_[static_cast<size_t>(i)]) : 0;
}

void Animator::SetBool(const std::string& name, bool value) {
    int i = ParameterIndex(name, AnimatorParameterType::Bool, true);
    if (i >= 0) values_[static_cast<size_t>(i)] = value ? 1.0f : 0.0f;
}

bool Animator::GetBool(const std::string& name) const {
    int i = ParameterIndex(name, AnimatorParameterType::Bool, false);
    return i >= 0 && values_[static_cast<size_t>(i)] != 0;
}

// Stays set across frames until a transition that names it fires, or until ResetTrigger.
void Animator::SetTrigger(const std::string& name) {
    int i = ParameterIndex(name, AnimatorParameterType::Trigger, true);
    if (i >= 0) values_[static_cast<size_t>(i)] = 1;
}

void Animator::ResetTrigger(const std::string& name) {
    int i = ParameterIndex(name, AnimatorParameterType::Trigger, true);
    if (i >= 0) values_[static_cast<size_t>(i)] = 0;
}

bool Animator::GetTrigger(const std::string& name) const {
    int i = ParameterIndex(name, AnimatorParameterType::Trigger, false);
    return i >= 0 && values_[static_cast<size_t>(i)] != 0;
}

// Layers.

int Animator::GetLayerIndex(const std::string& name) const { return controller_ ? controller_->FindLayer(name) : -1; }

float Animator::GetLayerWeight(int layer) const {
    return layer >= 0 && layer < layerCount() ? weights_[static_cast<size_t>(layer)] : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (layer < 0 || layer >= layerCount()) {
        // The prefix sets layers apart from the parameter names kept in the same set.
        if (warned_.insert("layer " + std::to_string(layer)).second && controller_ && controller_->error.empty() &&
            !bindFailed_)
            Log::Warning("Animator on '{}': '{}' has no layer {}", gameObject().name(), controller_->path, layer);
        return;
    }
    weights_[static_cast<size_t>(layer)] = std::clamp(weight, 0.0f, 1.0f);
}

void Animator::SetLayerWeight(const std::string& layer, float weight) {
    int index = GetLayerIndex(layer);
    if (index < 0) {
        if (warned_.insert("layer " + layer).second && controller_ && controller_->error.empty() && !bindFailed_)
            Log::Warning("Animator on '{}': '{}' has no layer '{}'", gameObject().name(), controller_->path, layer);
        return;
    }
    SetLayerWeight(index, weight);
}

// During a transition this is still the state being left; the next one is named once the blend is
// over.
std::string Animator::CurrentStateName(int layer) const {
    if (!controller_ || layer < 0 || layer >= layerCount()) return {};
    auto& states = controller_->layers[static_cast<size_t>(layer)].states;
    int s = layers_[static_cast<size_t>(layer)].state;
    return s >= 0 && s < static_cast<int>(states.size()) ? states[static_cast<size_t>(s)].name : std::string();
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < layerCount() && layers_[static_cast<size_t>(layer)].next >= 0;
}

// Counts passes as well: 2.25 is a quarter into the third. For a looping state it can drop by
// whole passes after a very long run.
float Animator::NormalizedTime(int layer) const {
    return layer >= 0 && layer < layerCount() ? layers_[static_cast<size_t>(layer)].time : 0.0f;
}

// State machines.

void Animator::BlendWeights(const AnimatorState& state, int& a, int& b, float& u) const {
    // a and b are neighbouring clips and u is the weight of b. With thresholds 0, 2 and 6, a
    // parameter of 3 gives clips 1 and 2 with u = (3 - 2) / (6 - 2) = 0.25. Needs at least one
    // clip, and thresholds in rising order.
    const float p = values_[static_cast<size_t>(state.blendParameter)];
    const int n = static_cast<int>(state.blend.size());
    a = b = 0;
    u = 0;
    // Outside the thresholds the end clip plays alone; a equal to b tells SampleState to skip the
    // second sample.
    if (p <= state.blend.front().threshold) return;
    if (p >= state.blend.back().threshold) {
        a = b = n - 1;
        return;
    }
    for (int i = 0; i + 1 < n; ++i) {
        float lo = state.blend[static_cast<size_t>(i)].threshold, hi = state.blend[static_cast<size_t>(i) + 1].threshold;
        if (p >= lo && p < hi) {
            a = i;
            b = i + 1;
            u = hi > lo ? (p - lo) / (hi - lo) : 1;
            // A damped parameter only ever nears its end: a clip weighted at a thousandth moves no joint
            // by a visible amount, and is not sampled (a walker at full pace, one come to a stop).
            if (u < kNegligibleBlend) b = a, u = 0;
            else if (u > 1 - kNegligibleBlend) a = b, u = 0;
            return;
        }
    }
}

// The length follows the blend, so the pace changes smoothly with the parameter: clips of 1 and
// 0.6 seconds at u = 0.25 give 0.9. A state with nothing to play counts as one second long.
float Animator::StateLength(const AnimatorState& state) const {
    if (state.clip) return state.clip->length;
    if (state.blend.empty()) return 1;
    int a, b;
    float u;
    BlendWeights(state, a, b, u);
    return state.blend[static_cast<size_t>(a)].clip->length * (1 - u) + state.blend[static_cast<size_t>(b)].clip->length * u;
}

// Every condition must hold, and an empty list holds at once, leaving the exit time, if there is
// one, to decide.
bool Animator::ConditionsMet(const AnimatorTransition& t) const {
    for (auto& c : t.conditions) {
        const float v = values_[static_cast<size_t>(c.parameter)];
        bool ok = false;
        switch (c.mode) {
            case ConditionMode::If: ok = v != 0; break;
            case ConditionMode::IfNot: ok = v == 0; break;
            // Both sides are cut to whole numbers, so 2.9 equals 2.
            case ConditionMode::Equals: ok = static_cast<int>(v) == static_cast<int>(c.threshold); break;
            case ConditionMode::NotEqual: ok = static_cast<int>(v) != static_cast<int>(c.threshold); break;
            case ConditionMode::Greater: ok = v > c.threshold; break;
            case ConditionMode::Less: ok = v < c.threshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

namespace {
// Whether normalized time passed the exit time this frame: once for an exit time of 1 or more, on every
// repeat below 1.
bool Crossed(float from, float to, float exitTime, bool fresh) {
    // A state just entered has no earlier frame to cover its starting point, so an exit time
    // exactly there counts now.
    if (fresh && exitTime <= from) return exitTime >= from;
    if (exitTime >= 1) return from < exitTime && exitTime <= to;
    // The first repeat of the exit time strictly after from. For an exit time of 0.25 and from at
    // 1.9, k is 2, and the frame crosses it if it reaches 2.25.
    float k = std::max(0.0f, std::floor(from - exitTime) + 1);
    return exitTime + k <= to;
}
}  // namespace

// Queues the events after from and up to to, so one that falls on a frame's edge is raised once. A
// fresh state includes its start as well, or an event at time 0 would be missed on entry.
void Animator::Play(const AnimatorState& state, float from, float to, bool fresh) {
    const AnimationClip* clip = state.clip.get();
    if (!clip && !state.blend.empty()) {
        int a, b;
        float u;
        BlendWeights(state, a, b, u);
        // Of two blended clips the heavier one alone raises events, so a walk blended with a run
        // does not sound each footstep twice.
        clip = state.blend[static_cast<size_t>(u < 0.5f ? a : b)].clip.get();
    }
    // A state playing backwards raises no events.
    if (!clip || clip->events.empty() || to < from) return;
    const float len = clip->length;
    // Passes of the clip this frame, capped so a long hitch does not flood the receivers.
    const float first = clip->loop ? std::floor(from) : 0;
    // From 0.5 to 9.5 this covers passes 0 to 3 and drops the rest. A clip that does not loop has
    // pass 0 alone.
    const float last = clip->loop ? std::min(std::floor(to), first + 3) : 0;
    for (float k = first; k <= last; ++k)
        for (auto& e : clip->events) {
            // In passes of the clip: an event at 0.5 seconds in a clip of 2 seconds lies at 2.25
            // in the third pass.
            float at = k + e.time / len;
            bool after = fresh ? at >= from : at > from;
            if (after && at <= to) pendingEvents_.push_back(&e);
        }
}

// Moves one layer on by dt. A running transition is finished before another is considered, and at
// most one starts per call.
void Animator::Advance(int index, float dt) {
    const AnimatorLayer& layer = controller_->layers[static_cast<size_t>(index)];
    LayerState& r = layers_[static_cast<size_t>(index)];
    const AnimatorState& current = layer.states[static_cast<size_t>(r.state)];
    // A state that loops for hours would lose the precision of its time; whole passes change nothing.
    const bool loops = current.clip ? current.clip->loop : !current.blend.empty() && current.blend.front().clip->loop;
    // Must come before from is read, so that both ends of this frame's interval are counted from
    // the same pass.
    if (loops && r.time >= 4096) r.time -= std::floor(r.time);
    const float from = r.time;
    // Time is in passes, not seconds: 0.5 seconds at speed 2 in a state of 4 seconds adds 0.25.
    r.time += dt * current.speed / StateLength(current);
    Play(current, from, r.time, r.fresh);
    // Kept for the exit time test below, while the flag itself is cleared before fire may set it
    // again for a new state.
    const bool fresh = r.fresh;
    r.fresh = false;

    if (r.next >= 0) {
        const AnimatorState& next = layer.states[static_cast<size_t>(r.next)];
        const float nextFrom = r.nextTime;
        // Both states keep running during the blend, and both raise their events.
        r.nextTime += dt * next.speed / StateLength(next);
        Play(next, nextFrom, r.nextTime, r.nextFresh);
        r.nextFresh = false;
        r.elapsed += dt;
        // The new state carries on from the time it reached while blending in. Its own transitions
        // are first looked at in the next frame.
        if (r.elapsed >= r.duration) {
            r.state = r.next;
            r.time = r.nextTime;
            r.next = -1;
        }
        return;
    }

    // Used triggers are noted, not cleared, so the layers still to be advanced see them too.
    // Without a duration the switch is immediate; either way the new state starts at 0 and gains
    // no time until the next frame.
    auto fire = [&](const AnimatorTransition& t) {
        for (auto& c : t.conditions)
            if (controller_->parameters[static_cast<size_t>(c.parameter)].type == AnimatorParameterType::Trigger)
                consumed_.push_back(c.parameter);
        if (t.duration <= 0) {
            r.state = t.to;
            r.time = 0;
            r.fresh = true;
        } else {
            r.next = t.to;
            r.nextTime = 0;
            r.nextFresh = true;
            r.elapsed = 0;
            r.duration = t.duration;
        }
    };
    auto ready = [&](const AnimatorTransition& t) {
        return ConditionsMet(t) && (!t.hasExitTime || Crossed(from, r.time, t.exitTime, fresh));
    };
    // These go before the state's own transitions, and the first one ready wins. The current state
    // is no target here, or a condition that stays true would restart it every frame.
    for (auto& t : layer.anyState)
        if (t.to != r.state && ready(t)) return fire(t);
    for (auto& t : current.transitions)
        if (ready(t)) return fire(t);
}

// Poses.

void Animator::SampleClip(const AnimationClip& clip, float normalizedTime, Pose& out) const {
    const ClipBinding* cb = BindingOf(&clip);
    if (!cb) return;
    // A looping clip at 2.25 is sampled at 0.25. Any other clip holds its last pose once it is
    // past 1.
    float n = clip.loop ? normalizedTime - std::floor(normalizedTime) : std::clamp(normalizedTime, 0.0f, 1.0f);
    const float t = n * clip.length;
    for (size_t c = 0; c < clip.curves.size(); ++c) {
        const int b = cb->curves[c];
        // Marks the slot as driven; Mix and ApplyLayer pass over values that were not touched.
        out.Touch(b);
        const ClipCurve& curve = clip.curves[c];
        if (curve.property == CurveProperty::Rotation) out.rot[static_cast<size_t>(b)] = curve.EvaluateRotation(t);
        else out.vec[static_cast<size_t>(b)] = curve.Evaluate(t);
    }
}

// Fills out with the values this state drives and no others, so a state without clips yields an
// empty pose and lets the layers below show. scratch is overwritten and must be a different pose
// from out.
void Animator::SampleState(const AnimatorState& state, float normalizedTime, Pose& out, Pose& scratch) const {
    out.Begin();
    if (state.clip) return SampleClip(*state.clip, normalizedTime, out);
    if (state.blend.empty()) return;
    int a, b;
    float u;
    BlendWeights(state, a, b, u);
    SampleClip(*state.blend[static_cast<size_t>(a)].clip, normalizedTime, out);
    if (a == b || u <= 0) return;
    scratch.Begin();
    // Sampled at the same share of its length as the first clip, so strides of different lengths
    // stay in step.
    SampleClip(*state.blend[static_cast<size_t>(b)].clip, normalizedTime, scratch);
    Mix(out, scratch, u);
}

// a becomes a blended toward b by u; a value only one side drives takes what lies below for the other.
void Animator::Mix(Pose& a, const Pose& b, float u) const {
    auto blend = [&](int i, const Vector3& va, const Quaternion& qa, const Vector3& vb, const Quaternion& qb) {
        const size_t s = static_cast<size_t>(i);
        switch (bindings_[s].property) {
            case CurveProperty::Rotation: a.rot[s] = BlendRotation(qa, qb, u); break;
            // A flag has no halfway value; it switches at the middle of the blend.
            case CurveProperty::Active: a.vec[s] = u < 0.5f ? va : vb; break;
            default: a.vec[s] = Blend3(va, vb, u); break;
        }
    };
    const size_t ownCount = a.touched.size();
    // Slots that a alone drives fade toward the pose built up by the layers below: 4 over a 0 at u
    // = 0.25 becomes 3.
    for (size_t k = 0; k < ownCount; ++k) {
        const int i = a.touched[k];
        const size_t s = static_cast<size_t>(i);
        if (!b.Has(i)) blend(i, a.vec[s], a.rot[s], accVec_[s], accRot_[s]);
    }
    for (int i : b.touched) {
        const size_t s = static_cast<size_t>(i);
        if (a.Has(i)) {
            blend(i, a.vec[s], a.rot[s], b.vec[s], b.rot[s]);
        } else {
            // Without this, ApplyLayer would not see the value that b brings in.
            a.Touch(i);
            blend(i, accVec_[s], accRot_[s], b.vec[s], b.rot[s]);
        }
    }
}

// Lays one layer's pose over the result so far, so the order of the layers matters.
void Animator::ApplyLayer(const Pose& layer, float w, LayerBlending blending) {
    for (int i : layer.touched) {
        const size_t s = static_cast<size_t>(i);
        const CurveProperty p = bindings_[s].property;
        if (p == CurveProperty::Active) {
            // Flags ignore the blending mode: a layer takes them over from half weight on.
            if (w >= 0.5f) accVec_[s] = layer.vec[s];
        } else if (blending == LayerBlending::Override) {
            if (p == CurveProperty::Rotation) accRot_[s] = BlendRotation(accRot_[s], layer.rot[s], w);
            else accVec_[s] = Blend3(accVec_[s], layer.vec[s], w);
        } else {
            // The inverse of the rest turn leaves what the layer adds to it, and the slerp from no
            // turn at all takes the share w of that. Vectors work alike: rest 1, layer 1.5 and
            // weight 0.5 add 0.25.
            if (p == CurveProperty::Rotation)
                accRot_[s] = accRot_[s] * glm::slerp(Quaternion(1, 0, 0, 0), glm::inverse(restRot_[s]) * layer.rot[s], w);
            else accVec_[s] += (layer.vec[s] - restVec_[s]) * w;
        }
    }
}

// Sets a value just where it differs from the transform, so a joint that holds still is not
// written.
void Animator::Write() {
    for (size_t i = 0; i < bindings_.size(); ++i) {
        GameObject* go = bindings_[i].object.Get();
        // Comes before the transform pointer is used, as a bound object may have been destroyed
        // since Bind.
        if (!go) continue;
        Transform& t = *bindings_[i].transform;
        switch (bindings_[i].property) {
            case CurveProperty::Position:
                if (t.localPosition() != accVec_[i]) t.SetLocalPosition(accVec_[i]);
                break;
            case CurveProperty::Rotation:
                if (t.localRotation() != accRot_[i]) t.SetLocalRotation(accRot_[i]);
                break;
            case CurveProperty::Scale:
                if (t.localScale() != accVec_[i]) t.SetLocalScale(accVec_[i]);
                break;
            case CurveProperty::Active: {
                const bool on = accVec_[i].x >= 0.5f;
                if (go->activeSelf() != on) go->SetActive(on);
                break;
            }
        }
    }
}

void Animator::RaiseEvents() {
    if (pendingEvents_.empty()) return;
    // Taken out first, so that whatever a receiver causes to be queued goes to a fresh list and
    // not into the one being walked.
    auto events = std::move(pendingEvents_);
    pendingEvents_.clear();
    // Receivers may add or destroy components; hold them weakly while calling.
    std::vector<Ref<Component>> receivers;
    // Collected once for all of this frame's events: a component added by a receiver hears from
    // the next frame on, and one destroyed meanwhile is skipped.
    for (auto& c : gameObject().components()) receivers.emplace_back(c.get());
    for (const ClipEvent* e : events) {
        // A listener counts as a receiver, whatever it does with the event.
        bool received = AnimationEventRaised.ListenerCount() > 0;
        AnimationEventRaised.Invoke(*e);
        for (auto& ref : receivers) {
            Component* c = ref.Get();
            const TypeInfoBase* type = c ? c->typeInfo() : nullptr;
            const MethodInfo* m = type ? type->FindMethod(e->function) : nullptr;
            if (!m) continue;
            received = true;
            m->call(c, e->argument, nullptr);
        }
        if (!received && warned_.insert("event " + e->function).second)
            Log::Warning("Animator on '{}': nothing on the object receives the clip event '{}'", gameObject().name(),
                         e->function);
        // A receiver may have destroyed this animator; the remaining events are then dropped.
        if (destroyed()) return;
    }
}

void Animator::Evaluate(float dt) {
    if (!playing_) return;
    const int count = layerCount();
    for (int l = 0; l < count; ++l) Advance(l, dt);
    // Cleared once all layers have advanced, so one trigger can start transitions in several
    // layers in the same frame.
    for (int p : consumed_) values_[static_cast<size_t>(p)] = 0;
    consumed_.clear();

    // Built anew from the rest pose each frame: additive offsets do not pile up, and a slot that
    // no state drives any longer returns to rest.
    accVec_ = restVec_;
    accRot_ = restRot_;
    for (int l = 0; l < count; ++l) {
        const float w = weights_[static_cast<size_t>(l)];
        // A layer without weight is not sampled, though its state machine has advanced and its
        // events are queued.
        if (w <= 0) continue;
        const AnimatorLayer& layer = controller_->layers[static_cast<size_t>(l)];
        const LayerState& r = layers_[static_cast<size_t>(l)];
        SampleState(layer.states[static_cast<size_t>(r.state)], r.time, poseA_, scratchA_);
        if (r.next >= 0) {
            SampleState(layer.states[static_cast<size_t>(r.next)], r.nextTime, poseB_, scratchB_);
            // 0.1 seconds into a transition of 0.4 the next state has a share of 0.25. The blend
            // is made before the layer's weight is applied.
            Mix(poseA_, poseB_, r.duration > 0 ? std::clamp(r.elapsed / r.duration, 0.0f, 1.0f) : 1.0f);
        }
        ApplyLayer(poseA_, w, layer.blending);
    }
    // Written before the events, so that receivers find this frame's pose on the transforms.
    Write();
    // Last, since a receiver may destroy the animator or swap its controller, and nothing after
    // this reads either.
    RaiseEvents();
}

}  // namespace engine
