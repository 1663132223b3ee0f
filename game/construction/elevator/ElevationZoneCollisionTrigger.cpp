/*
 * Registers both trigger components by name; their behaviour comes from the CollisionTrigger
 * template, made once for zones and once for riders.
 */
#include "game/construction/elevator/ElevationZoneCollisionTrigger.h"

#include "engine/core/Reflection.h"
#include "game/construction/elevator/ElevatorLevel.h"
#include "game/construction/elevator/ElevatorLevels.h"

namespace game {

static const engine::ComponentRegistration<ElevationZoneCollisionTrigger> STOREYLINE_UNIQUE_NAME(registration)("ElevationZoneCollisionTrigger");
static const engine::ComponentRegistration<ElevatableCollisionTrigger> STOREYLINE_UNIQUE_NAME(elevatable)("ElevatableCollisionTrigger");

}  // namespace game
