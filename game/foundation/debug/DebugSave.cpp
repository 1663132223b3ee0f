/*
 * Registers the save component by name, so that content can refer to it.
 */
#include "game/foundation/debug/DebugSave.h"

#include "engine/core/Reflection.h"

namespace game {

static const engine::ComponentRegistration<DebugSave> STOREYLINE_UNIQUE_NAME(registration)("DebugSave");

}  // namespace game
