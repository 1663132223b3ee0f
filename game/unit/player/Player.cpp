/*
 * Extends the unit's setup with the stack holder, found on the player's own object if not already
 * set.
 */
#include "game/unit/player/Player.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/unit/movement/UnitMovement.h"
#include "game/unit/movement/UnitTeleportation.h"
#include "game/unit/stack/UnitStackHolder.h"

namespace game {

static const engine::ComponentRegistration<Player> STOREYLINE_UNIQUE_NAME(registration)("Player");

void Player::Awake() {
    // The override hides the base version, which fills in movement and teleportation.
    Unit::Awake();
    if (!UnitStackHolder) UnitStackHolder = gameObject().GetComponent<game::UnitStackHolder>();
}

}  // namespace game
