#pragma once

#include "app/autoplay/Errand.h"

namespace game {
class Vehicle;
}

namespace storeyline {

// The vehicle the builder sits in, if any: the autoplay then steers it in the builder's place.
game::Vehicle* DrivenVehicle(engine::World& world);

// While driving: the nearest section still to do of an open stage of the vehicle's own kind.
class DriveErrand : public Errand {
public:
    const char* name() const override { return "drive the vehicle"; }
    std::optional<ErrandTarget> Next(engine::World& world, const engine::Vector3& builder) override;
};

// A bought vehicle waiting at its entry: walk in and take the wheel.
class BoardVehicleErrand : public Errand {
public:
    const char* name() const override { return "get into the vehicle"; }
    std::optional<ErrandTarget> Next(engine::World& world, const engine::Vector3& builder) override;
};

}  // namespace storeyline
