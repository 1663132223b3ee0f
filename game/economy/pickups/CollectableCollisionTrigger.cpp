/*
 * Registers CollectableCollisionTrigger with the engine by name, through an object constructed
 * during static initialisation.
 */
#include "game/economy/pickups/CollectableCollisionTrigger.h"

#include "engine/core/Reflection.h"

namespace game {

static const engine::ComponentRegistration<CollectableCollisionTrigger> STOREYLINE_UNIQUE_NAME(registration)("CollectableCollisionTrigger");

}  // namespace game
