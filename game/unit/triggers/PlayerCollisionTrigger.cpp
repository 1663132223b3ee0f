/*
 * Registers PlayerCollisionTrigger with the engine by name, through a static object's constructor.
 */
#include "game/unit/triggers/PlayerCollisionTrigger.h"

#include "engine/core/Reflection.h"

namespace game {

static const engine::ComponentRegistration<PlayerCollisionTrigger> STOREYLINE_UNIQUE_NAME(registration)("PlayerCollisionTrigger");

}  // namespace game
