#include "game/construction/sections/SectionCollisionTrigger.h"

#include "engine/core/Reflection.h"

namespace game {

static const engine::ComponentRegistration<SectionCollisionTrigger> registration("SectionCollisionTrigger");

}  // namespace game
