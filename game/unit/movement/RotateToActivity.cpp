#include "game/unit/movement/RotateToActivity.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/unit/movement/UnitRotation.h"

namespace game {

static const engine::ComponentRegistration<RotateToActivity> STOREYLINE_UNIQUE_NAME(registration)("RotateToActivity");

engine::Vector3 RotateToActivity::GetRotatePoint() const { return transform().position(); }

void RotateToActivity::RotateToActivityPoint(UnitRotation& rotation) {
    // From the unit toward the activity's point: the point is this component's own place by default.
    engine::Vector3 d = GetRotatePoint() - rotation.transform().position();
    d.y = 0;
    float length = glm::length(d);
    rotation.SetRotationDirection(length > engine::math::kEpsilon ? d / length : engine::Vector3(0, 0, 0));
}

}  // namespace game
