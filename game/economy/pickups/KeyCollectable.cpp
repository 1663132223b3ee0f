#include "game/economy/pickups/KeyCollectable.h"

#include "engine/core/Reflection.h"

namespace game {

static const engine::ComponentRegistration<KeyCollectable> registration("KeyCollectable");

}  // namespace game
