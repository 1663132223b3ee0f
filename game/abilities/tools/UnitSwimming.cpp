/*
 * Moves a swimmer between None outside the pool and Idle or Move inside it. The pool's trigger
 * sets the state and the weight of the swimming layer, and FixedUpdate then picks the stroke from
 * the controller's speed. Without a character controller the stroke never changes.
 */
#include "game/abilities/tools/UnitSwimming.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "game/abilities/tools/ToolSites.h"

#include <glm/geometric.hpp>

namespace game {

static const engine::ComponentRegistration<UnitSwimming> STOREYLINE_UNIQUE_NAME(registration)("UnitSwimming");

void UnitSwimming::Awake() {
    if (!characterController) characterController = gameObject().GetComponent<engine::CharacterController>();
}

void UnitSwimming::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().GetComponent<ISwimmingPool>()) return;
    if (auto* a = animator.Get()) a->SetLayerWeight(swimmingLayerNumber, 1);
    // Set directly and not through Switch, so entering the water fires no animation trigger.
    swimState_ = SwimState::Idle;
}

void UnitSwimming::OnTriggerExit(engine::Collider& other) {
    if (!other.gameObject().GetComponent<ISwimmingPool>()) return;
    if (auto* a = animator.Get()) a->SetLayerWeight(swimmingLayerNumber, 0);
    swimState_ = SwimState::None;
}

void UnitSwimming::Switch(SwimState state) {
    if (auto* a = animator.Get()) a->SetTrigger(animations.at(state));
    swimState_ = state;
}

void UnitSwimming::FixedUpdate() {
    auto* cc = characterController.Get();
    if (swimState_ == SwimState::None || !cc) return;
    const engine::Vector3 v = cc->velocity();
    const float squaredSpeed = glm::dot(v, v);
    // Testing the state too fires a trigger once per change, not every step. Velocity (0.6, 0,
    // 0.3) gives 0.36 + 0.09 = 0.45 and stays Idle; (0.6, 0, 0.4) gives 0.52 and switches to Move.
    if (squaredSpeed > speedLimitForMoveAnimation && swimState_ == SwimState::Idle)
        Switch(SwimState::Move);
    else if (squaredSpeed <= speedLimitForMoveAnimation && swimState_ == SwimState::Move)
        Switch(SwimState::Idle);
}

}  // namespace game
