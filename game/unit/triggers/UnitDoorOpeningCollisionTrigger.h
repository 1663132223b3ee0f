/*
 * Reports objects that carry the UnitDoorOpening marker entering or leaving a trigger.
 */
#pragma once

#include "game/unit/triggers/CollisionTrigger.h"
#include "game/unit/triggers/UnitDoorOpening.h"

namespace game {

class UnitDoorOpeningCollisionTrigger : public CollisionTrigger<UnitDoorOpening> {};

}  // namespace game
