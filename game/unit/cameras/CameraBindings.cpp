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
    constexpr const char* kPath = "Settings/Game/BuildingCameraSettings";
    auto loaded = engine::Resources::Load<BuildingCameraSettings>(kPath);
    if (!loaded) engine::Log::Error("{0}: the building camera settings did not load; using 70 and 30 degrees", kPath);
    container.Bind<BuildingCameraSettings>().FromInstance(
        loaded ? std::make_shared<BuildingCameraSettings>(*loaded) : std::make_shared<BuildingCameraSettings>());
    if (!container.HasBinding<ILevelCameraTargets>())
        container.BindInterfacesTo<LevelCameraTargets, ILevelCameraTargets>().AsSingle();
}

}  // namespace game
