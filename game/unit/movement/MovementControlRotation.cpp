/*
 * Each frame, passes the walking direction of the unit's movement to its rotation. It sets a
 * direction only; UnitRotation does the turning in its own Update.
 */
#include "game/unit/movement/MovementControlRotation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/unit/movement/UnitMovement.h"
#include "game/unit/movement/UnitRotation.h"

namespace game {

static const engine::ComponentRegistration<MovementControlRotation> STOREYLINE_UNIQUE_NAME(registration)("MovementControlRotation");

void MovementControlRotation::Awake() {
    if (!unitMovement_) unitMovement_ = gameObject().GetComponentInParent<UnitMovement>(true);
    if (!unitRotation_) unitRotation_ = gameObject().GetComponentInParent<UnitRotation>(true);
}

void MovementControlRotation::Update() {
    auto* movement = unitMovement_.Get();
    auto* rotation = unitRotation_.Get();
    if (!Enabled || !movement || !rotation || !movement->Enabled()) return;
    engine::Vector3 v = movement->TargetVelocity();
    // The target velocity includes Speed, so a unit with Speed 0 does not turn. Once it stops,
    // nothing is sent and the last facing stays.
    if (glm::dot(v, v) > UnitMovement::kStartThreshold) rotation->SetRotationDirection(movement->Direction());
}

}  // namespace game
