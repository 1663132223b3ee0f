/*
 * Computes the pose of each rig camera and decides which one is live. Enabling a camera lists it
 * in the world's registry with a fresh activation number and disabling it takes it out; the brain
 * then calls Live and UpdateState. A camera's own transform is its damping memory: each update
 * reads the last pose from it and writes the new one back. Noise goes only into the returned copy.
 */
#include "engine/camera/RigCamera.h"

#include "engine/camera/RigNoise.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

namespace engine {

static const ComponentRegistration<RigCamera> STOREYLINE_UNIQUE_NAME(registration)("RigCamera");

namespace {
// Share of the remaining distance to cover this frame, so that about 99% is covered in dampTime.
float DampFactor(float dampTime, float dt) {
    if (dampTime <= 0 || dt <= 0) return 1;
    constexpr float kLogOneHundred = 4.60517f;
    // The exponential makes the result independent of frame rate for a still target: with a
    // dampTime of 1, one step of 0.5 covers 90%, and two leave 10% of 10%, which is 1%.
    return 1 - std::exp(-kLogOneHundred * dt / dampTime);
}
}  // namespace

CameraState RigCamera::UpdateState(float dt) {
    Transform& t = transform();
    const bool snap = !stateValid_;
    Vector3 position = t.position();
    if (GameObject* target = follow.Get()) {
        const Transform& tt = target->transform();
        // For a target turned half round about the vertical, the offset {0, 5, -10} stays as it is
        // in World but becomes {0, 5, 10} in TargetLocal, so the camera keeps behind it.
        Vector3 wanted = followSpace == FollowSpace::World ? tt.position() + followOffset
                                                           : tt.position() + tt.rotation() * followOffset;
        if (snap) {
            position = wanted;
        } else {
            for (int axis = 0; axis < 3; ++axis)
                position[axis] += (wanted[axis] - position[axis]) * DampFactor(positionDamping[axis], dt);
        }
    }
    Quaternion rotation = t.rotation();
    if (GameObject* target = lookAt.Get()) {
        // Aims from the damped position, not the wanted one, so the view still points at the
        // target while the position lags.
        Vector3 dir = target->transform().position() + lookAtOffset - position;
        // A camera sitting on its aim point has no direction to normalize, so it keeps its
        // rotation.
        if (glm::length(dir) > math::kEpsilon) {
            Quaternion wanted = math::LookRotation(glm::normalize(dir));
            rotation = snap ? wanted : glm::slerp(rotation, wanted, DampFactor(rotationDamping, dt));
        }
    }
    t.SetPositionAndRotation(position, rotation);
    stateValid_ = true;

    // Stored before the noise is added; shake written to the transform would feed into the next
    // update's damping and build up.
    state_ = {position, rotation, fieldOfView};
    CameraState out = state_;
    if (auto* noise = gameObject().GetComponent<RigNoise>(); noise && noise->enabled()) {
        Vector3 offset, angles;
        noise->Advance(dt, offset, angles);
        out.position += rotation * offset;
        out.rotation = rotation * math::Euler(angles);
    }
    return out;
}

// Asks the registry afresh, so after a priority change it can differ from the brain's ActiveCamera
// until the brain's next update.
bool RigCamera::IsLive() const {
    auto* registry = gameObject().world().FindService<RigCameraRegistry>();
    return registry && registry->Live() == this;
}

void RigCamera::OnEnable() {
    auto& registry = gameObject().world().Service<RigCameraRegistry>();
    // A new, higher number each time lets a re-enabled camera win over others of equal priority.
    activationIndex_ = registry.NextActivation();
    stateValid_ = false;
    registry.Add(*this);
}

void RigCamera::OnDisable() {
    if (auto* registry = gameObject().world().FindService<RigCameraRegistry>()) registry->Remove(*this);
}

void RigCameraRegistry::Add(RigCamera& camera) {
    // Removing first keeps a camera from being listed twice.
    Remove(camera);
    cameras_.push_back(Ref<RigCamera>(&camera));
}

void RigCameraRegistry::Remove(RigCamera& camera) {
    // Also drops references whose camera is gone.
    std::erase_if(cameras_, [&](const Ref<RigCamera>& r) { return !r || r.Get() == &camera; });
}

std::vector<RigCamera*> RigCameraRegistry::Active() const {
    std::vector<RigCamera*> out;
    for (auto& r : cameras_)
        if (RigCamera* c = r.Get(); c && c->isActiveAndEnabled()) out.push_back(c);
    return out;
}

RigCamera* RigCameraRegistry::Live() const {
    RigCamera* best = nullptr;
    // With priorities 10, 10 and 5 and activation numbers 1, 3 and 4, the second wins: the number
    // only breaks ties.
    for (auto* c : Active())
        if (!best || c->priority > best->priority ||
            (c->priority == best->priority && c->activationIndex() > best->activationIndex()))
            best = c;
    return best;
}

}  // namespace engine
