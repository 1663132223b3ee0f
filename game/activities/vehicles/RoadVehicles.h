#pragma once

#include "game/activities/vehicles/Vehicle.h"
#include "game/construction/stages/StageKinds.h"

namespace game {

// Rolls the asphalt stages flat.
class AsphaltRoller : public StageVehicle<AsphaltStage> {};

// Lays the floor stages' tiles.
class TilesPlacer : public StageVehicle<FloorStage> {};

}  // namespace game
