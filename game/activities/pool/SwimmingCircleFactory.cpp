/*
 * Builds a ring from its template through the container, then places it in the world.
 */
#include "game/activities/pool/SwimmingCircleFactory.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "game/activities/pool/SwimmingCircle.h"
#include "game/foundation/app/TemplateInstance.h"

namespace game {

static const engine::ComponentRegistration<SwimmingCircle> STOREYLINE_UNIQUE_NAME(registration)("SwimmingCircle");

SwimmingCircle* SwimmingCircleFactory::Create(const engine::TemplateRef& prefab, engine::Vector3 position,
                                              engine::Quaternion rotation, engine::Transform* parent) {
    auto* circle = InstantiateTemplateFor<SwimmingCircle>(container_, prefab, parent, "SwimmingCircleFactory");
    // Set in world space after parenting, so the parent's own position does not shift the ring; a
    // failed creation skips this and returns null.
    if (circle) circle->transform().SetPositionAndRotation(position, rotation);
    return circle;
}

}  // namespace game
