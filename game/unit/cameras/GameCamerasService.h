#pragma once

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "game/foundation/commands/Provider.h"
#include "game/unit/cameras/CameraSettings.h"
#include "game/unit/cameras/VirtualCamera.h"

#include <functional>
#include <vector>

namespace game {

// The game scene's cameras: switches between them, shakes the active ones, and runs an action once the
// brain has finished blending.
class GameCamerasService : public MonoProvided<GameCamerasService> {
public:
    std::vector<engine::Ref<VirtualCamera>> cameras;
    std::vector<AssetRef<CameraShake>> shakes;

    CameraType CurrentCameraType() const { return currentCameraType_; }
    VirtualCamera* CurrentCamera() const { return currentCamera_.Get(); }
    engine::Camera* MainCamera() const;
    engine::CameraBrain* Brain() const;

    // The first camera of the type; a type the scene lacks is a programming error and throws.
    VirtualCamera& GetCamera(CameraType type) const;
    void SwitchCameraTo(CameraType type);
    void ShakeCamera(CameraShakeType type);
    void ExecuteAfterBlend(std::function<void()> action);

    void Awake() override;

    template <class R>
    static void Reflect(R& r) {
        MonoProvided<GameCamerasService>::Reflect(r);
        r.Field("cameras", &GameCamerasService::cameras);
        r.Field("shakes", &GameCamerasService::shakes);
    }

private:
    engine::Routine AfterBlend(std::function<void()> action);

    // Looked up again while missing: the main camera may come to life after this service.
    mutable engine::Ref<engine::Camera> mainCamera_;
    mutable engine::Ref<engine::CameraBrain> brain_;
    CameraType currentCameraType_ = CameraType::None;
    engine::Ref<VirtualCamera> currentCamera_;
};

}  // namespace game
