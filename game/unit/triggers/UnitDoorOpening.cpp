#include "game/unit/triggers/UnitDoorOpening.h"

#include "engine/core/Reflection.h"
#include "game/unit/triggers/UnitDoorOpeningCollisionTrigger.h"

namespace game {

static const engine::ComponentRegistration<UnitDoorOpening> registration("UnitDoorOpening");
static const engine::ComponentRegistration<UnitDoorOpeningCollisionTrigger> triggerRegistration(
    "UnitDoorOpeningCollisionTrigger");

}  // namespace game
