#pragma once

#include "game/economy/pickups/ICollectable.h"
#include "game/unit/triggers/CollisionTrigger.h"

namespace game {

// Pick-ups of every kind, reported as their ICollectable.
class CollectableCollisionTrigger : public CollisionTrigger<ICollectable> {};

}  // namespace game
