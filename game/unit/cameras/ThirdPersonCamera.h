#pragma once

#include "engine/camera/RigCamera.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/core/Routine.h"

namespace game {

// A stand-alone rig camera that, a second after each switch-on, follows and looks at the first object
// tagged "Player".
class ThirdPersonCamera : public engine::Component {
public:
    engine::Ref<engine::RigCamera> cm;
    void OnEnable() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("cm", &ThirdPersonCamera::cm);
    }

private:
    engine::Routine FindPlayer();
};

class GameCamerasService;

// Debug: a light shake on demand.
class DebugLightShake : public engine::Component {
public:
    engine::Ref<GameCamerasService> service;
    void LightShake();

    template <class R>
    static void Reflect(R& r) {
        r.Field("service", &DebugLightShake::service);
        r.Method("LightShake", &DebugLightShake::LightShake);
    }
};

}  // namespace game
