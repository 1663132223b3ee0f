#pragma once

#include "game/unit/movement/Unit.h"
#include "game/unit/triggers/CollisionTrigger.h"

namespace game {

// Any unit: the player and the worker bots alike.
class UnitCollisionTrigger : public CollisionTrigger<Unit> {};

}  // namespace game
