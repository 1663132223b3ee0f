/*
 * Decides on each fixed step who sets the unit's facing. Activities collected from the children at
 * Awake are asked in order; the first ready one silences the walking control and gives its own
 * direction.
 */
#include "game/unit/movement/MowingControlRotation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/unit/movement/MovementControlRotation.h"
#include "game/unit/movement/RotateToActivity.h"
#include "game/unit/movement/UnitRotation.h"

namespace game {

static const engine::ComponentRegistration<MowingControlRotation> STOREYLINE_UNIQUE_NAME(registration)("MowingControlRotation");

void MowingControlRotation::Awake() {
    if (!unitRotation_) unitRotation_ = gameObject().GetComponentInParent<UnitRotation>(true);
    if (!movementControlRotation_)
        movementControlRotation_ = gameObject().GetComponentInParent<MovementControlRotation>(true);
    for (auto* r : gameObject().GetComponentsInChildren<RotateToActivity>(true)) rotateToActivities_.emplace_back(r);
}

void MowingControlRotation::FixedUpdate() {
    auto* control = movementControlRotation_.Get();
    if (!control) return;
    for (auto& ref : rotateToActivities_) {
        auto* activity = ref.Get();
        if (!activity || !activity->ReadyToRotate()) continue;
        // Without this, MovementControlRotation::Update would overwrite the activity's direction
        // while the unit walks.
        control->Enabled = false;
        if (auto* rotation = unitRotation_.Get()) activity->RotateToActivityPoint(*rotation);
        return;
    }
    // Reached when no activity is ready. It runs on every such step, so an Enabled cleared
    // elsewhere does not last.
    control->Enabled = true;
}

}  // namespace game
