/*
 * Registers the floor generator as a component under the name "FloorGenerator".
 */
#include "game/construction/generators/FloorGenerator.h"

#include "engine/core/Reflection.h"

namespace game {

static const engine::ComponentRegistration<FloorGenerator> STOREYLINE_UNIQUE_NAME(registration)("FloorGenerator");

}  // namespace game
