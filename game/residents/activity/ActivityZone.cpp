/*
 * Registers the ActivityZone component with the engine under its own name.
 */
#include "game/residents/activity/ActivityZone.h"

#include "engine/core/Reflection.h"

namespace game {

static const engine::ComponentRegistration<ActivityZone> STOREYLINE_UNIQUE_NAME(registration)("ActivityZone");

}  // namespace game
