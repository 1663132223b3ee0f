/*
 * Turns a requested direction into motion of the character controller. SetMovementDirection stores
 * the direction and raises Started or Stopped when walking begins or ends; Move then scales it by
 * Speed, smooths it and moves the controller. Update calls Move unless manualMove is set, in which
 * case the owner must call it.
 */
#include "game/unit/movement/UnitMovement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"

namespace game {

static const engine::ComponentRegistration<UnitMovement> STOREYLINE_UNIQUE_NAME(registration)("UnitMovement");

void UnitMovement::Awake() {
    SetEnabled(true);
    characterController_ = gameObject().GetComponent<engine::CharacterController>();
}

// Raises the event on every call, even when the value does not change.
void UnitMovement::SetEnabled(bool value) {
    enabled_ = value;
    if (value)
        OnEnabled.Invoke();
    else
        OnDisabled.Invoke();
}

void UnitMovement::SetMovementDirection(const engine::Vector3& direction) {
    bool walking = glm::dot(direction, direction) > kStartThreshold;
    if (walking && !Moving) {
        Moving = true;
        Started.Invoke();
    } else if (!walking && Moving) {
        Moving = false;
        Stopped.Invoke();
    }
    // Stored after the events, so a handler of Started or Stopped still reads the previous
    // Direction().
    direction_ = direction;
}

engine::Vector3 UnitMovement::Velocity() const {
    auto* cc = characterController_.Get();
    return cc ? cc->velocity() : engine::Vector3(0, 0, 0);
}

engine::CharacterController* UnitMovement::characterController() const { return characterController_.Get(); }

void UnitMovement::Update() {
    if (!manualMove) Move();
}

void UnitMovement::Move() {
    targetVelocity_ = {0, 0, 0};
    if (!enabled_) {
        smoothedVelocity_ = {0, 0, 0};
        return;
    }
    // The direction is not normalized here: length 0.5 with Speed 4 gives a target of 2 units per
    // second.
    if (glm::dot(direction_, direction_) > kStartThreshold) targetVelocity_ = direction_ * Speed;
    float dt = engine::Time::deltaTime();
    // currentVelocity_ is SmoothDamp's own running state and must survive between frames.
    smoothedVelocity_ = engine::math::SmoothDamp(smoothedVelocity_, targetVelocity_, currentVelocity_, smoothness, dt);

    auto* cc = characterController_.Get();
    if (!cc) {
        if (!reportedMissingController_) {
            reportedMissingController_ = true;
            engine::Log::Error("UnitMovement on '{0}': no CharacterController on the object; the unit cannot move",
                               gameObject().name());
        }
        return;
    }
    // Gravity is a constant sinking speed, not an acceleration: the unit has no vertical state.
    engine::Vector3 gravity = gameObject().world().Service<engine::PhysicsWorld>().gravity();
    // Multiplied by dt because Move takes a displacement: 5 units per second over 0.02 s is 0.1.
    cc->Move((smoothedVelocity_ + gravity) * dt);
}

void UnitMovement::OnDisable() {
    // A unit switched off mid-walk (boarding a vehicle, a level torn down) must not come back walking
    // toward a direction nobody holds any more.
    if (Moving) SetMovementDirection({0, 0, 0});
    // Also clears a direction too short to count as walking, which the call above skips.
    direction_ = {0, 0, 0};
    smoothedVelocity_ = {0, 0, 0};
    currentVelocity_ = {0, 0, 0};
}

}  // namespace game
