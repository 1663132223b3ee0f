/*
 * Registers PlayerColliderTrigger with the engine by name, through a static object's constructor.
 */
#include "game/unit/triggers/PlayerColliderTrigger.h"

#include "engine/core/Reflection.h"

namespace game {

static const engine::ComponentRegistration<PlayerColliderTrigger> STOREYLINE_UNIQUE_NAME(registration)("PlayerColliderTrigger");

}  // namespace game
