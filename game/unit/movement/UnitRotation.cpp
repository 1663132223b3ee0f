/*
 * Holds a facing direction and turns the transform toward it, either a step per frame or at once.
 * Directions too short to face are stored but cause no turn.
 */
#include "game/unit/movement/UnitRotation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace game {

static const engine::ComponentRegistration<UnitRotation> STOREYLINE_UNIQUE_NAME(registration)("UnitRotation");

namespace {
bool Facing(const engine::Vector3& d) { return glm::dot(d, d) > 0.001f; }
}  // namespace

void UnitRotation::RotateImmediately(const engine::Vector3& direction) {
    direction_ = direction;
    if (Facing(direction)) transform().SetRotation(engine::math::LookRotation(direction));
}

void UnitRotation::Update() {
    if (!Facing(direction_)) return;
    // Capped at 1 so a long frame cannot overshoot: speed 10 gives 0.2 at 0.02 s, and 1 from 0.1 s
    // on.
    float t = std::min(rotationSpeed * engine::Time::deltaTime(), 1.0f);
    engine::Quaternion target = engine::math::LookRotation(direction_);
    transform().SetRotation(glm::slerp(transform().rotation(), target, t));
}

}  // namespace game
