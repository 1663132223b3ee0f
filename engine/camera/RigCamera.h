#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"

namespace engine {

// Where a camera is and how it looks.
struct CameraState {
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    float fieldOfView = 60;
};

enum class FollowSpace { World, TargetLocal };
constexpr std::pair<std::string_view, FollowSpace> kFollowSpaceNames[] = {{"World", FollowSpace::World},
                                                                          {"TargetLocal", FollowSpace::TargetLocal}};
constexpr std::span<const std::pair<std::string_view, FollowSpace>> EnumEntries(FollowSpace) {
    return kFollowSpaceNames;
}

// A virtual camera of the rig: a candidate pose that follows and looks at targets. It is a candidate while
// its object is active and it is enabled; the brain picks the one with the highest priority (the most
// recently activated among equals) and blends toward it.
class RigCamera : public Component {
public:
    int priority = 10;
    Ref<GameObject> follow;
    Ref<GameObject> lookAt;
    Vector3 followOffset{0, 5, -10};
    FollowSpace followSpace = FollowSpace::World;
    Vector3 lookAtOffset{0, 0, 0};
    // Seconds to close most of the distance to the wanted pose; 0 is rigid.
    Vector3 positionDamping{0, 0, 0};
    float rotationDamping = 0;
    float fieldOfView = 60;

    void SetFollow(GameObject* target) { follow = target; }
    void SetLookAt(GameObject* target) { lookAt = target; }

    // Moves this camera's own pose toward its targets and returns it with noise added. The first update
    // after activation snaps to the targets.
    CameraState UpdateState(float dt);
    const CameraState& state() const { return state_; }
    bool stateValid() const { return stateValid_; }
    // Makes the next update snap instead of damping (after a teleport of the target).
    void InvalidateState() { stateValid_ = false; }
    long activationIndex() const { return activationIndex_; }
    bool IsLive() const;

    void OnEnable() override;
    void OnDisable() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("priority", &RigCamera::priority);
        r.Field("follow", &RigCamera::follow);
        r.Field("lookAt", &RigCamera::lookAt);
        r.Field("followOffset", &RigCamera::followOffset);
        r.Field("followSpace", &RigCamera::followSpace);
        r.Field("lookAtOffset", &RigCamera::lookAtOffset);
        r.Field("positionDamping", &RigCamera::positionDamping);
        r.Field("rotationDamping", &RigCamera::rotationDamping);
        r.Field("fieldOfView", &RigCamera::fieldOfView);
    }

private:
    CameraState state_;
    bool stateValid_ = false;
    long activationIndex_ = 0;
};

// The rig cameras that are candidates now, in one world.
class RigCameraRegistry {
public:
    explicit RigCameraRegistry(World&) {}
    void Add(RigCamera& camera);
    void Remove(RigCamera& camera);
    // The highest priority, the latest activated among equals; null when there is none.
    RigCamera* Live() const;
    std::vector<RigCamera*> Active() const;
    long NextActivation() { return ++activations_; }

private:
    std::vector<Ref<RigCamera>> cameras_;
    long activations_ = 0;
};

}  // namespace engine
