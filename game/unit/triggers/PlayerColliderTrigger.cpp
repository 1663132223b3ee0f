#include "game/unit/triggers/PlayerColliderTrigger.h"

#include "engine/core/Reflection.h"

namespace game {

static const engine::ComponentRegistration<PlayerColliderTrigger> registration("PlayerColliderTrigger");

}  // namespace game
