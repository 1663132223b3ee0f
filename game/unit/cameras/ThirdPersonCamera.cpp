/*
 * Points a free-standing rig camera at the player and offers a debug trigger for a light shake.
 */
#include "game/unit/cameras/ThirdPersonCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/unit/cameras/GameCamerasService.h"

namespace game {

static const engine::ComponentRegistration<ThirdPersonCamera> STOREYLINE_UNIQUE_NAME(registration)("ThirdPersonCamera");
static const engine::ComponentRegistration<DebugLightShake> STOREYLINE_UNIQUE_NAME(debugRegistration)("DebugLightShake");

void ThirdPersonCamera::OnEnable() { StartCoroutine(FindPlayer()); }

engine::Routine ThirdPersonCamera::FindPlayer() {
    // The search runs once after this wait; a player who appears later is found only after the
    // next enable.
    co_await engine::WaitForSeconds{1};
    engine::RigCamera* rig = cm.Get();
    // A rig on this same object stands in when cm is not set.
    if (!rig) rig = gameObject().GetComponent<engine::RigCamera>();
    if (!rig) co_return;
    for (auto* go : gameObject().world().AllObjects()) {
        if (go->activeInHierarchy() && go->tag() == "Player") {
            rig->SetLookAt(go);
            rig->SetFollow(go);
            break;
        }
    }
}

void DebugLightShake::LightShake() {
    if (auto* s = service.Get()) s->ShakeCamera(CameraShakeType::Light);
}

}  // namespace game
