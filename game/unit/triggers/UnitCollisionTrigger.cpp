/*
 * Registers UnitCollisionTrigger with the engine by name, through a static object's constructor.
 */
#include "game/unit/triggers/UnitCollisionTrigger.h"

#include "engine/core/Reflection.h"

namespace game {

static const engine::ComponentRegistration<UnitCollisionTrigger> STOREYLINE_UNIQUE_NAME(registration)("UnitCollisionTrigger");

}  // namespace game
