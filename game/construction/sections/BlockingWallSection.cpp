/*
 * Switches a collider between solid and trigger by the way a unit in the zone faces. The trigger's
 * events record the unit, each fixed update compares its forward with the wall's, and the unit's
 * exit makes the wall passable again.
 */
#include "game/construction/sections/BlockingWallSection.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/unit/movement/Unit.h"
#include "game/unit/triggers/UnitCollisionTrigger.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace game {

static const engine::ComponentRegistration<BlockingWallSection> STOREYLINE_UNIQUE_NAME(registration)("BlockingWallSection");

void BlockingWallSection::Start() {
    auto* trigger = collisionTrigger.Get();
    if (!trigger) return;
    connections_ += trigger->OnEnter.Subscribe([this](Unit& unit) {
        havePlayer = true;
        player = engine::Ref<engine::GameObject>(&unit.gameObject());
    });
    connections_ += trigger->OnExit.Subscribe([this](Unit&) {
        havePlayer = false;
        // FixedUpdate does nothing once no unit is recorded, so a wall left solid here would stay
        // solid.
        SetBlocking(false);
    });
}

void BlockingWallSection::OnDestroy() { connections_.Clear(); }

float BlockingWallSection::Angle(engine::Vector3 from, engine::Vector3 to) {
    const double lengths = static_cast<double>(glm::length(from)) * static_cast<double>(glm::length(to));
    if (lengths < 1e-15) return 0;
    // Rounding can carry the cosine slightly past 1, where acos returns NaN.
    const double cosine = glm::clamp(static_cast<double>(glm::dot(from, to)) / lengths, -1.0, 1.0);
    return static_cast<float>(glm::degrees(std::acos(cosine)));
}

void BlockingWallSection::FixedUpdate() {
    if (!havePlayer || !player) return;
    const float angle = Angle(player->transform().forward(), transform().forward());
    // Both ends are included: with the defaults 0 and 90, a unit at 90 degrees is blocked and one
    // at 91 passes.
    SetBlocking(lowBlockingAngle <= angle && angle <= highBlockingAngle);
}

bool BlockingWallSection::Blocking() const { return blockingCollider && !blockingCollider->isTrigger(); }

void BlockingWallSection::SetBlocking(bool block) {
    // Solid means not a trigger, so equal values mean the collider is in the wrong state and needs
    // the change.
    if (blockingCollider && blockingCollider->isTrigger() == block) blockingCollider->SetIsTrigger(!block);
}

}  // namespace game
