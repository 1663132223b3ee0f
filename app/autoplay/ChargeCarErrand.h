#pragma once

#include "app/autoplay/Errand.h"
#include "engine/core/Ref.h"

#include <vector>

namespace game {
class ParkingSpace;
}

namespace storeyline {

// Charges a car that waits in a bay: walk onto a free plug of a charger so the builder's hands take
// it, then into the bay's plug zone, where the car takes it. A bay not served within a while is left
// until its next car.
class ChargeCarErrand : public Errand {
public:
    const char* name() const override { return "carry a plug to a waiting car"; }
    std::optional<ErrandTarget> Next(engine::World& world, const engine::Vector3& builder) override;

private:
    engine::Ref<game::ParkingSpace> bay_;
    ErrandClock clock_;
    std::vector<engine::Ref<game::ParkingSpace>> givenUp_;
};

}  // namespace storeyline
