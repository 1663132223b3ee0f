/*
 * Registers WindowSectionsChain as a component under its own name during static initialisation.
 */
#include "game/construction/sections/WindowSectionsChain.h"

#include "engine/core/Reflection.h"

namespace game {

static const engine::ComponentRegistration<WindowSectionsChain> STOREYLINE_UNIQUE_NAME(registration)("WindowSectionsChain");

}  // namespace game
