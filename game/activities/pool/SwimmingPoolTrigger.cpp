/*
 * Makes SwimmingPoolTrigger known to the engine's component reflection under that same name.
 */
#include "game/activities/pool/SwimmingPoolTrigger.h"

#include "engine/core/Reflection.h"

namespace game {

static const engine::ComponentRegistration<SwimmingPoolTrigger> STOREYLINE_UNIQUE_NAME(registration)("SwimmingPoolTrigger");

}  // namespace game
