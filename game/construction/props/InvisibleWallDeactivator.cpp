/*
 * Registers the wall-switching component under its name; its behaviour is in the header.
 */
#include "game/construction/props/InvisibleWallDeactivator.h"

#include "engine/core/Reflection.h"

namespace game {

static const engine::ComponentRegistration<InvisibleWallDeactivator> STOREYLINE_UNIQUE_NAME(registration)("InvisibleWallDeactivator");

}  // namespace game
