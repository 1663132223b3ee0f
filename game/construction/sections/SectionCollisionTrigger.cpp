/*
 * Registers SectionCollisionTrigger as a component under its own name during static
 * initialisation.
 */
#include "game/construction/sections/SectionCollisionTrigger.h"

#include "engine/core/Reflection.h"

namespace game {

static const engine::ComponentRegistration<SectionCollisionTrigger> STOREYLINE_UNIQUE_NAME(registration)("SectionCollisionTrigger");

}  // namespace game
