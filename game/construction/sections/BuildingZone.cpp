/*
 * Hands the marker's own transform to the scale animation to shrink it; with no animation
 * assigned, hiding does nothing.
 */
#include "game/construction/sections/BuildingZone.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "game/animations/ScaleAnimation.h"

namespace game {

static const engine::ComponentRegistration<BuildingZone> STOREYLINE_UNIQUE_NAME(registration)("BuildingZone");

void BuildingZone::Hide() {
    if (auto* s = scaleAnimation.Get()) s->ScaleToZero(&transform());
}

}  // namespace game
