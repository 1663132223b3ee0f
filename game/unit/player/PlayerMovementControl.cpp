#include "game/unit/player/PlayerMovementControl.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/di/Container.h"
#include "game/input/Joystick.h"
#include "game/unit/movement/UnitMovement.h"

namespace game {

static const engine::ComponentRegistration<PlayerMovementControl> STOREYLINE_UNIQUE_NAME(registration)("PlayerMovementControl");

engine::Vector3 PlayerMovementControl::GroundDirection(const engine::Vector2& stick, const engine::Camera* camera) {
    engine::Vector3 d = camera ? camera->transform().TransformDirection({stick.x, stick.y, 0})
                               : engine::Vector3(stick.x, 0, stick.y);
    d.y = 0;
    float length = glm::length(d);
    return length > engine::math::kEpsilon ? d / length : engine::Vector3(0, 0, 0);
}

void PlayerMovementControl::Awake() {
    if (Container_) Joystick_ = Container_->TryResolve<game::Joystick>();
}

engine::Camera* PlayerMovementControl::mainCamera() {
    // The render camera can be replaced with the scene; look again once it is gone.
    if (!mainCamera_) mainCamera_ = engine::Camera::main();
    return mainCamera_.Get();
}

void PlayerMovementControl::Start() {
    mainCamera_ = engine::Camera::main();
    unitMovement_ = gameObject().GetComponentInParent<UnitMovement>(true);
    enabled_ = true;
    started_ = true;
    Subscribe();
}

// Subscribed only while the object is on: a player switched off (boarding a vehicle) must not keep
// taking steering that the vehicle's own control now answers.
void PlayerMovementControl::OnEnable() {
    if (started_) Subscribe();
}

void PlayerMovementControl::OnDisable() { connections_.Clear(); }

void PlayerMovementControl::Subscribe() {
    connections_.Clear();
    if (!Joystick_) return;
    connections_ += Joystick_->OnDrag.Subscribe([this](engine::Vector2 v) { OnDrag(v); });
    connections_ += Joystick_->OnEnd.Subscribe([this] { OnEnd(); });
}

void PlayerMovementControl::OnDrag(const engine::Vector2& stick) {
    if (!enabled_) return;
    if (auto* movement = unitMovement_.Get()) movement->SetMovementDirection(GroundDirection(stick, mainCamera()));
}

void PlayerMovementControl::OnEnd() {
    if (!enabled_) return;
    if (auto* movement = unitMovement_.Get()) movement->SetMovementDirection({0, 0, 0});
}

}  // namespace game
