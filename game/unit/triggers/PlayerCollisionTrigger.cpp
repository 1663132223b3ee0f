#include "game/unit/triggers/PlayerCollisionTrigger.h"

#include "engine/core/Reflection.h"

namespace game {

static const engine::ComponentRegistration<PlayerCollisionTrigger> registration("PlayerCollisionTrigger");

}  // namespace game
