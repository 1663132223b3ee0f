/*
 * Turns the poses of a world's rig cameras into the one pose the render camera shows. Each update
 * asks the registry which camera is live, updates the active ones, starts a cut or a blend if the
 * live one changed, then pulls the result in front of obstacles and writes it to this object. The
 * steps share output_, which survives between updates so that a new blend can start from the last
 * picture. The order matters: the obstacle step works on the blended pose, and Apply publishes
 * what both have left there.
 */
#include "engine/camera/CameraBrain.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraObstacles.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace engine {

static const ComponentRegistration<CameraBrain> STOREYLINE_UNIQUE_NAME(registration)("CameraBrain");

// Clamping first means a time past the end gives 1. At t = 0.5, EaseIn gives 0.25, HardIn 0.125,
// EaseOut 0.75 and EaseInOut 0.5.
float CameraBlendDefinition::Evaluate(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (style) {
        case CameraBlendStyle::Cut: return 1;
        case CameraBlendStyle::Linear: return t;
        case CameraBlendStyle::EaseIn: return t * t;
        case CameraBlendStyle::EaseOut: return 1 - (1 - t) * (1 - t);
        case CameraBlendStyle::HardIn: return t * t * t;
        case CameraBlendStyle::HardOut: return 1 - (1 - t) * (1 - t) * (1 - t);
        case CameraBlendStyle::EaseInOut: break;
    }
    return t * t * (3 - 2 * t);
}

// The most specific entry wins whatever its place in the list: the exact pair, then any camera
// into this one, then this one into any. Within a pass the first match counts. The result refers
// into this component, so copy it if customBlends may change.
const CameraBlendDefinition& CameraBrain::BlendFor(const RigCamera* from, const RigCamera* to) const {
    static const std::string kAny = "Any";
    const std::string none;
    const std::string& fromName = from ? from->gameObject().name() : none;
    const std::string& toName = to ? to->gameObject().name() : none;
    for (auto& b : customBlends)
        if (b.from == fromName && b.to == toName) return b.blend;
    for (auto& b : customBlends)
        if (b.from == kAny && b.to == toName) return b.blend;
    for (auto& b : customBlends)
        if (b.from == fromName && b.to == kAny) return b.blend;
    return defaultBlend;
}

void CameraBrain::LateUpdate() {
    World& world = gameObject().world();
    ManualUpdate(ignoreTimeScale ? world.unscaledDeltaTime() : world.deltaTime());
}

void CameraBrain::ManualUpdate(float dt) {
    auto& registry = gameObject().world().Service<RigCameraRegistry>();
    RigCamera* next = registry.Live();

    // Cameras that are not live are updated too, so an outgoing camera keeps moving during a
    // blend. Each runs once per update and its result is kept here, because a second call would
    // advance damping and noise twice.
    std::map<const RigCamera*, CameraState> states;
    for (auto* c : registry.Active()) states[c] = c->UpdateState(dt);

    if (next != live_.Get()) {
        RigCamera* previous = live_.Get();
        const bool wasBlending = blending_;
        bool hadCamera = static_cast<bool>(live_) || wasBlending;
        blending_ = false;
        // Without an earlier picture and an earlier camera there is nothing to blend from, so the
        // first camera, or one that arrives after a gap with none, cuts in.
        if (next && hasOutput_ && hadCamera) {
            blend_ = BlendFor(previous, next);
            if (!blend_.IsCut()) {
                blending_ = true;
                elapsed_ = 0;
                weight_ = 0;
                // Cut into mid-blend: start from where the picture is now, frozen.
                fromState_ = output_;
                blendFrom_ = wasBlending ? nullptr : previous;
            }
        }
        // Set before the event, so listeners already get the new camera from ActiveCamera(), while
        // state() still holds the previous update's pose.
        live_ = next;
        cameraActivated.Invoke(next, previous);
    }
    // With no candidate the object stays where it was last put.
    if (!next) {
        blending_ = false;
        return;
    }

    const CameraState& target = states[next];
    if (blending_) {
        // The starting update already counts: with a time of 2 and dt of 0.5, t is 0.25 and
        // EaseInOut gives about 0.16. IsCut has ruled out a zero time before the division below.
        elapsed_ += dt;
        RigCamera* from = blendFrom_.Get();
        // Once the outgoing camera is no longer active, its last known pose stays in place as the
        // start.
        if (from && states.count(from)) fromState_ = states[from];
        weight_ = blend_.Evaluate(elapsed_ / blend_.time);
        output_.position = glm::mix(fromState_.position, target.position, weight_);
        output_.rotation = glm::slerp(fromState_.rotation, target.rotation, weight_);
        output_.fieldOfView = fromState_.fieldOfView + (target.fieldOfView - fromState_.fieldOfView) * weight_;
        if (elapsed_ >= blend_.time - 1e-5f) {
            blending_ = false;
            blendFrom_.Reset();
            output_ = target;
        }
    } else {
        output_ = target;
    }
    hasOutput_ = true;
    if (avoidObstacles) AvoidObstacles(*next, dt);
    Apply();
}

// Uses the live camera's target even in mid-blend, and prefers lookAt to follow. pull_ carries
// over between updates for the release, which decays exponentially: exp(-4.60517) is 0.01, so 1%
// of the gap is left after releaseTime.
void CameraBrain::AvoidObstacles(const RigCamera& live, float dt) {
    GameObject* target = live.lookAt ? live.lookAt.Get() : live.follow.Get();
    auto* obstacles = gameObject().world().FindService<CameraObstacles>();
    if (!target || !obstacles) {
        pull_ = 0;
        return;
    }
    Vector3 from = target->transform().position() + (live.lookAt ? live.lookAtOffset : Vector3{0, 0, 0});
    Vector3 toCamera = output_.position - from;
    float distance = glm::length(toCamera);
    float nearest = minimumDistanceFromTarget + obstacleMargin;
    if (distance <= nearest) {
        pull_ = 0;
        return;
    }
    Vector3 direction = toCamera / distance;
    float wanted = 0;
    // The ray runs past the camera by the margin, so a surface just behind it counts too. With the
    // defaults, a distance of 10 and a hit at 6 give a pull of 10 - 5.6 = 4.4; a hit at 3.1 is
    // held at the minimum, giving 7.
    if (auto hit = obstacles->FirstHit(from, direction, minimumDistanceFromTarget, distance + obstacleMargin, target))
        wanted = distance - std::max(*hit - obstacleMargin, minimumDistanceFromTarget);
    // In at once (never a frame inside), out gently (no jump when a car has passed).
    if (wanted >= pull_ || releaseTime <= 0) pull_ = wanted;
    else pull_ += (wanted - pull_) * (1 - std::exp(-4.60517f * std::max(dt, 0.0f) / releaseTime));
    // A pull still easing out may be too large for a camera that has since come closer: 5 left
    // over at distance 6 becomes 3.
    pull_ = std::clamp(pull_, 0.0f, distance - minimumDistanceFromTarget);
    output_.position = from + direction * (distance - pull_);
}

void CameraBrain::Apply() {
    transform().SetPositionAndRotation(output_.position, output_.rotation);
    if (auto* camera = gameObject().GetComponent<Camera>()) camera->fieldOfView = output_.fieldOfView;
}

}  // namespace engine
