/*
 * Animates two vehicle parts from their own Update: a body that bobs up and down with tweens, and
 * a drum that turns while its controller reports enough speed. The two components share no state.
 */
#include "game/activities/vehicles/VehicleBody.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/tween/Tweens.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace game {

static const engine::ComponentRegistration<Bobbing> STOREYLINE_UNIQUE_NAME(bobbing)("Bobbing");
static const engine::ComponentRegistration<CrusherRotator> STOREYLINE_UNIQUE_NAME(crusherRotator)("CrusherRotator");

void Bobbing::Update() {
    engine::Vector3 flat = transform().position();
    // Height is dropped so that the bob's own rise and fall doesn't count as moving.
    flat.y = 0;
    isMoving = flat != lastPosition;
    lastPosition = flat;
    if (bob_.IsPlaying()) return;
    bob_.Kill();
    // Chosen once per bob: a start or stop midway shows only in the next one.
    const float duration = isMoving ? movingDuration : stationaryDuration;
    bob_ = engine::Tweens::Sequence()
               .Append(engine::Tweens::LocalMoveY(transform(), amount, upDownSplit * duration))
               .Append(engine::Tweens::LocalMoveY(transform(), 0, (1 - upDownSplit) * duration));
}

void CrusherRotator::Update() {
    auto* controller = characterController.Get();
    if (!controller || glm::length(controller->velocity()) <= kTurningSpeed) return;
    transform().SetLocalRotation(transform().localRotation() *
                                 glm::angleAxis(glm::radians(kStepDegrees), engine::Vector3{0, 1, 0}));
}

}  // namespace game
