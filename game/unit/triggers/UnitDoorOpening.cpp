/*
 * Registers both the door-opening marker and the trigger that looks for it, each by name through
 * its own static object.
 */
#include "game/unit/triggers/UnitDoorOpening.h"

#include "engine/core/Reflection.h"
#include "game/unit/triggers/UnitDoorOpeningCollisionTrigger.h"

namespace game {

static const engine::ComponentRegistration<UnitDoorOpening> STOREYLINE_UNIQUE_NAME(registration)("UnitDoorOpening");
static const engine::ComponentRegistration<UnitDoorOpeningCollisionTrigger> STOREYLINE_UNIQUE_NAME(triggerRegistration)(
    "UnitDoorOpeningCollisionTrigger");

}  // namespace game
