#pragma once

#include "game/unit/player/Player.h"
#include "game/unit/triggers/CollisionTrigger.h"

namespace game {

// Solid contacts with the player; placed in scenes, no code listens to it yet.
class PlayerColliderTrigger : public ColliderTrigger<Player> {};

}  // namespace game
