#pragma once

#include "game/activities/vehicles/Vehicle.h"
#include "game/construction/digging/DestructibleGroundSection.h"

namespace game {

// Pulls down the old house.
class Crusher : public StageVehicle<DestructionHouseStage> {};

}  // namespace game
