#include "game/construction/building/FloorDesignsStorage.h"

namespace game {

static const engine::ComponentRegistration<FloorDesignsStorage> registration("FloorDesignsStorage");

}  // namespace game
