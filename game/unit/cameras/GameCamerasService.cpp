/*
 * Switches the listed cameras by type, hands shake presets to the active ones and delays actions
 * until a blend is over. The main camera and its brain are looked up on demand and remembered,
 * while the current camera and type change only in SwitchCameraTo.
 */
#include "game/unit/cameras/GameCamerasService.h"

#include "engine/core/GameObject.h"

#include <stdexcept>

namespace game {

static const engine::ComponentRegistration<GameCamerasService> STOREYLINE_UNIQUE_NAME(registration)("GameCamerasService");

void GameCamerasService::Awake() { Brain(); }

engine::Camera* GameCamerasService::MainCamera() const {
    if (!mainCamera_) mainCamera_ = engine::Camera::main();
    return mainCamera_.Get();
}

engine::CameraBrain* GameCamerasService::Brain() const {
    if (!brain_)
        if (auto* camera = MainCamera()) brain_ = camera->gameObject().GetComponent<engine::CameraBrain>();
    return brain_.Get();
}

VirtualCamera& GameCamerasService::GetCamera(CameraType type) const {
    for (auto& c : cameras)
        if (c && c->Type() == type) return *c;
    throw std::logic_error("GameCamerasService has no camera of type " + engine::EnumToString(type));
}

void GameCamerasService::SwitchCameraTo(CameraType type) {
    for (auto& c : cameras) {
        if (!c) continue;
        bool match = c->Type() == type;
        if (match) currentCamera_ = c;
        // Several cameras of one type are all switched on and the last becomes current, whereas
        // GetCamera returns the first.
        c->SetActive(match);
    }
    currentCameraType_ = type;
}

void GameCamerasService::ShakeCamera(CameraShakeType type) {
    const CameraShake* preset = nullptr;
    for (auto& s : shakes)
        if (s && s->Type == type) {
            preset = s.get();
            break;
        }
    if (!preset) return;
    // A camera still shaking is left to finish, so repeated requests neither restart nor prolong
    // its shake.
    for (auto& c : cameras)
        if (c && c->IsActive() && !c->IsShaking()) c->SetShake(preset);
}

void GameCamerasService::ExecuteAfterBlend(std::function<void()> action) { StartCoroutine(AfterBlend(std::move(action))); }

engine::Routine GameCamerasService::AfterBlend(std::function<void()> action) {
    // The brain picks up a switch late in the frame; two frames make sure the blend, if any, has begun.
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    // The brain is fetched anew on each pass; if there is none, the wait ends and the action still
    // runs.
    while (auto* brain = Brain()) {
        if (!brain->IsBlending()) break;
        co_await engine::NextFrame{};
    }
    action();
}

}  // namespace game
