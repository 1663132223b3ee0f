#pragma once

#include "engine/core/Math.h"
#include "game/activities/pool/SwimmingPoolStageType.h"

namespace engine {
class GameObject;
}

namespace game {

class GardenBush;
class GardenBushParent;
class GardenBushStack;
class GolfTrackSaveable;
class OldHouse;
class ParkingSpace;
class ProductStack;
class SwimmingCirclesCollectingObserver;
class SwimmingPoolBuilding;
class Vehicle;

// What the activity sites report to the rest of the game. Delivered at once, so the objects they carry
// are alive while the handlers run.

// Car park.
struct ChargingStarted {
    game::ParkingSpace* ParkingSpace = nullptr;
};
struct ChargingFinished {
    game::ParkingSpace* ParkingSpace = nullptr;
};

// Golf: where the nozzle was when a sucked-in ball reached it; every balls bank throws a new ball in
// from there.
struct VacuumedBall {
    engine::Vector3 Position{0, 0, 0};
};
// A course was bought or its grass rolled out; the saver's state says which.
struct GolfTrackUpdated {
    game::GolfTrackSaveable* GolfTrackSaveable = nullptr;
};

// Swimming pool.
struct SwimmingPoolUpdated {
    SwimmingPoolBuilding* Building = nullptr;
    SwimmingPoolStageType Stage = SwimmingPoolStageType::Digging;
};
struct SwimmingCirclesCollected {
    SwimmingCirclesCollectingObserver* Observer = nullptr;
};

struct VehicleBought {
    game::Vehicle* Vehicle = nullptr;
};
// The garden stage object now shown.
struct GardenUpdated {
    engine::GameObject* Stage = nullptr;
};
struct OldHouseCompleted {
    game::OldHouse* OldHouse = nullptr;
};

// Production observers.
struct AddToProductStack {
    game::ProductStack* ProductStack = nullptr;
};
struct DecreaseFromProductStack {
    game::ProductStack* ProductStack = nullptr;
};

// Garden bushes.
struct GardenBoxConvertedToBush {
    game::GardenBushStack* GardenBushStack = nullptr;
};
struct GardenBushParentCompleted {
    game::GardenBushParent* GardenBushParent = nullptr;
};
struct GardenBushNew {
    game::GardenBush* GardenBush = nullptr;
};

}  // namespace game
