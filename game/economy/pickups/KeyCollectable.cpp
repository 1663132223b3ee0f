/*
 * Registers KeyCollectable with the engine by name during static initialisation.
 */
#include "game/economy/pickups/KeyCollectable.h"

#include "engine/core/Reflection.h"

namespace game {

static const engine::ComponentRegistration<KeyCollectable> STOREYLINE_UNIQUE_NAME(registration)("KeyCollectable");

}  // namespace game
