/*
 * Registers the wall generator as a component under the name "WallGenerator".
 */
#include "game/construction/generators/WallGenerator.h"

#include "engine/core/Reflection.h"

namespace game {

static const engine::ComponentRegistration<WallGenerator> STOREYLINE_UNIQUE_NAME(registration)("WallGenerator");

}  // namespace game
