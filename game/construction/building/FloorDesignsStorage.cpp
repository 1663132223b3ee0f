/*
 * Registers the component that holds a building's designs and base templates.
 */
#include "game/construction/building/FloorDesignsStorage.h"

namespace game {

static const engine::ComponentRegistration<FloorDesignsStorage> STOREYLINE_UNIQUE_NAME(registration)("FloorDesignsStorage");

}  // namespace game
