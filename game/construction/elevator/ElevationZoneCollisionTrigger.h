#pragma once

#include "game/construction/elevator/ElevationZone.h"
#include "game/construction/elevator/IElevatable.h"
#include "game/unit/triggers/CollisionTrigger.h"

namespace game {

// A rider's sense of the elevator's zones.
class ElevationZoneCollisionTrigger : public CollisionTrigger<ElevationZone> {};

// A zone's sense of riders: the player and the bots alike.
class ElevatableCollisionTrigger : public CollisionTrigger<IElevatable> {};

}  // namespace game
