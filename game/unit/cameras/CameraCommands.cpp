/*
 * Runs camera switches and shakes as commands. SwitchCamera::Execute checks the conditions, finds
 * the service and target, lets the subclass prepare in SwitchAction, then releases the old camera,
 * activates the new one and aims it. The building and tutorial switches add conditions of their
 * own.
 */
#include "game/unit/cameras/CameraCommands.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace game {

void SwitchCamera::Execute() {
    if (!ConditionsSatisfied()) return;
    GameCamerasService* service = Service();
    if (!service) {
        // Completing keeps the rest of the chain (the step that gives input back) running.
        engine::Log::Warning("{0}: the game cameras are not in the scene; the switch is skipped",
                             engine::EnumToString(CameraType()));
        return;
    }
    engine::GameObject* target = Target();
    if (!target) {
        engine::Log::Warning("{0} camera: nothing to show in this level; the switch is skipped",
                             engine::EnumToString(CameraType()));
        return;
    }
    SwitchAction();
    if (auto* current = service->CurrentCamera()) current->ResetLook();
    service->SwitchCameraTo(CameraType());
    VirtualCamera* current = service->CurrentCamera();
    // SwitchCameraTo leaves the previous camera as current when the type has none, so a null test
    // alone would not notice the failure.
    if (!current || current->Type() != CameraType()) {
        engine::Log::Warning("{0} camera: the scene has none; the switch is skipped", engine::EnumToString(CameraType()));
        return;
    }
    current->LookAt(target);
    if (ShouldBlock()) {
        // Locked before the wait is started, so that the unlock has a lock to release.
        Lock();
        std::weak_ptr<bool> alive = alive_;
        service->ExecuteAfterBlend([this, alive] {
            if (!alive.expired()) Unlock();
        });
    }
}

bool SwitchToTutorialCamera::ConditionsSatisfied() {
    if (Target()) return true;
    // Tested ahead of the target check in Execute, which would only warn and let the chain go on.
    Cancel(false);
    return false;
}

bool SwitchToBuildingCamera::SeenTooEdgeOn(engine::Vector3 cameraForward, engine::Vector3 sectionForward,
                                           float triggerAngle) {
    float root = std::sqrt(glm::dot(cameraForward, cameraForward) * glm::dot(sectionForward, sectionForward));
    // Dividing by the root of both squared lengths means neither vector has to be a unit one, and
    // the clamp keeps rounding from giving acos a value outside its domain. Forwards (0,0,1) and
    // (1,0,0) have dot 0, so 90 degrees, which exceeds a trigger of 70. A zero vector counts as
    // angle 0.
    float angle = root < 1e-15f ? 0 : std::acos(std::clamp(glm::dot(cameraForward, sectionForward) / root, -1.0f, 1.0f)) *
                                          57.29578f;
    return angle > triggerAngle;
}

bool SwitchToBuildingCamera::ConditionsSatisfied() {
    auto* service = Service();
    auto* targets = Targets();
    engine::Transform* section = targets ? targets->PlayerWallOrWindowSection() : nullptr;
    if (!service || !section || !settings_) return false;
    const VirtualCamera& camera = service->GetCamera(game::CameraType::Building);
    return SeenTooEdgeOn(camera.transform().forward(), section->forward(), settings_->TriggerAngle);
}

void SwitchToBuildingCamera::SwitchAction() {
    auto* service = Service();
    auto* targets = Targets();
    engine::Transform* section = targets ? targets->PlayerWallOrWindowSection() : nullptr;
    engine::GameObject* player = targets ? targets->Player() : nullptr;
    if (!service || !section || !player || !settings_) return;
    engine::Transform& camera = service->GetCamera(game::CameraType::Building).transform();
    // Sides are judged on world x: a section at 2 and a player at 5 give -3, so the yaw becomes
    // -30 with the default settings. Equal x counts as the right. Pitch and roll are kept.
    bool toTheLeft = section->position().x - player->transform().position().x < 0;
    engine::Vector3 euler = camera.eulerAngles();
    camera.SetEulerAngles({euler.x, toTheLeft ? -settings_->TargetYRotation : settings_->TargetYRotation, euler.z});
}

void ShakeCamera::Execute() {
    if (auto* service = cameras_ ? cameras_->Instance() : nullptr) service->ShakeCamera(ShakeType());
}

}  // namespace game
