/*
 * Binds one provider under both its reading and registering interfaces, so whoever registers the
 * camera service and whoever asks for it meet at the same object.
 */
#include "game/unit/cameras/CameraBindings.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/foundation/commands/Provider.h"
#include "game/unit/cameras/CameraSettings.h"
#include "game/unit/cameras/GameCamerasService.h"
#include "game/unit/cameras/LevelCameraTargets.h"

namespace game {

void BindGameCameras(engine::di::Container& container) {
    container
        .BindInterfacesTo<Provider<GameCamerasService>, IProvider<GameCamerasService>, IRegistry<GameCamerasService>>()
        .AsSingle();
    // A replacement for the targets must be bound before this call.
    if (!container.HasBinding<ILevelCameraTargets>())
        container.BindInterfacesTo<LevelCameraTargets, ILevelCameraTargets>().AsSingle();
}

}  // namespace game
