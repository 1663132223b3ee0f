#include "game/activities/pool/SwimmingPoolTrigger.h"

#include "engine/core/Reflection.h"

namespace game {

static const engine::ComponentRegistration<SwimmingPoolTrigger> registration("SwimmingPoolTrigger");

}  // namespace game
