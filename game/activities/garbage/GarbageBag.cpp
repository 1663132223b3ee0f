#include "game/activities/garbage/GarbageBag.h"

#include "engine/core/Reflection.h"

namespace game {

static const engine::ComponentRegistration<GarbageBag> registration("GarbageBag");

}  // namespace game
