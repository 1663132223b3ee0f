#pragma once

#include "game/activities/vehicles/Vehicle.h"
#include "game/construction/digging/DestructibleGroundSection.h"

namespace game {

// Clears the ground stages.
class Bulldozer : public StageVehicle<DestructibleGroundStage> {};

}  // namespace game
