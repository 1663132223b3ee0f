/*
 * Reports the player entering or leaving a trigger as typed events.
 */
#pragma once

#include "game/unit/player/Player.h"
#include "game/unit/triggers/CollisionTrigger.h"

namespace game {

class PlayerCollisionTrigger : public CollisionTrigger<Player> {};

}  // namespace game
