#include "game/activities/parking/Plug.h"

#include "engine/core/Reflection.h"

namespace game {

static const engine::ComponentRegistration<Plug> registration("Plug");

}  // namespace game
