/*
 * Drives the animator's walk parameter from the movement's target velocity each frame. Awake fills
 * in missing references, the movement from the parents and the animator from the children; Update
 * does nothing unless both resolve.
 */
#include "game/unit/movement/UnitMovementAnimation.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "game/unit/movement/UnitMovement.h"

#include <glm/geometric.hpp>

namespace game {

static const engine::ComponentRegistration<UnitMovementAnimation> STOREYLINE_UNIQUE_NAME(registration)("UnitMovementAnimation");

void UnitMovementAnimation::Awake() {
    // Templates that leave the references out get the unit's own.
    if (!unitMovement) unitMovement = gameObject().GetComponentInParent<UnitMovement>(true);
    if (!animator) animator = gameObject().GetComponentInChildren<engine::Animator>(true);
}

void UnitMovementAnimation::Update() {
    auto* a = animator.Get();
    auto* m = unitMovement.Get();
    if (!a || !m) return;
    // Any speed above the threshold gives a full 1, so Speed 2 and Speed 6 blend to the same
    // value.
    const float target = glm::length(m->TargetVelocity()) > kWalkingThreshold ? 1.0f : 0.0f;
    a->SetFloat(kMovementParameter, target, demp, engine::Time::deltaTime());
}

}  // namespace game
