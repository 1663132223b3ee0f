#include "game/foundation/debug/DebugSave.h"

#include "engine/core/Reflection.h"

namespace game {

static const engine::ComponentRegistration<DebugSave> registration("DebugSave");

}  // namespace game
