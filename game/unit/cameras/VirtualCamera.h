#pragma once

#include "engine/camera/RigCamera.h"
#include "engine/camera/RigNoise.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"
#include "game/unit/cameras/CameraSettings.h"

namespace game {

// One game camera: a rig camera tagged with its type. Its object's active state is the camera's state.
class VirtualCamera : public engine::Component {
public:
    CameraType type = CameraType::None;
    engine::Ref<engine::RigCamera> cm;

    CameraType Type() const { return type; }
    engine::RigCamera* Camera() const { return cm.Get(); }
    bool IsShaking() const { return isShaking_; }
    bool IsActive() const { return gameObject().activeSelf(); }

    virtual void SetActive(bool active);
    // Starts the preset's shake over; a missing preset or noise calms the camera instead.
    virtual void SetShake(const CameraShake* shake);
    void LookAt(engine::GameObject* target);
    void ResetLook();

    // A camera switched off mid-shake would keep its gains raised and never stop shaking.
    void OnDisable() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("type", &VirtualCamera::type);
        r.Field("cm", &VirtualCamera::cm);
    }

private:
    engine::Routine Shake(CameraShake shake);
    engine::RigNoise* Noise() const;
    void KillGainTweens();

    bool isShaking_ = false;
    engine::RoutineHandle noiseRoutine_;
};

}  // namespace game
