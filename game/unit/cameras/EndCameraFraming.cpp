/*
 * Lends a level's framing to the end camera while the level lives. Start takes the first End
 * camera that has a rig, and OnDestroy puts the saved values back on that same rig.
 */
#include "game/unit/cameras/EndCameraFraming.h"

#include "engine/core/World.h"
#include "game/unit/cameras/GameCamerasService.h"
#include "game/unit/cameras/VirtualCamera.h"

namespace game {

static const engine::ComponentRegistration<EndCameraFraming> STOREYLINE_UNIQUE_NAME(registration)("EndCameraFraming");

void EndCameraFraming::Start() {
    // The game scene's camera service; a level built without one (a content check) has nothing to frame.
    auto* service = gameObject().world().FindObjectOfType<GameCamerasService>();
    if (!service) return;
    for (auto& camera : service->cameras) {
        VirtualCamera* v = camera.Get();
        engine::RigCamera* rig = v && v->Type() == CameraType::End ? v->Camera() : nullptr;
        if (!rig) continue;
        rig_ = rig;
        // Saved before the writes below, or OnDestroy would restore the level's own framing.
        shippedFollow_ = rig->followOffset;
        shippedLook_ = rig->lookAtOffset;
        shippedFieldOfView_ = rig->fieldOfView;
        rig->followOffset = followOffset;
        rig->lookAtOffset = lookAtOffset;
        rig->fieldOfView = fieldOfView;
        return;
    }
}

void EndCameraFraming::OnDestroy() {
    engine::RigCamera* rig = rig_.Get();
    // Null when Start found no rig or the rig was destroyed first; there is then nothing to
    // restore.
    if (!rig) return;
    rig->followOffset = shippedFollow_;
    rig->lookAtOffset = shippedLook_;
    rig->fieldOfView = shippedFieldOfView_;
    rig_.Reset();
}

}  // namespace game
