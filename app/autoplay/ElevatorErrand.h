#pragma once

#include "app/autoplay/Errand.h"
#include "engine/core/Ref.h"

namespace game {
class Elevator;
}

namespace storeyline {

// Rides a level's elevator up once and back down once: walk into the bottom zone of the shaft, then,
// from the top, into the top zone of its last level. While a ride has the builder, the finger lets go.
class ElevatorErrand : public Errand {
public:
    const char* name() const override { return "ride the elevator"; }
    std::optional<ErrandTarget> Next(engine::World& world, const engine::Vector3& builder) override;

private:
    engine::Ref<game::Elevator> elevator_;
    int ridesDone_ = 0;
    bool riding_ = false;
};

}  // namespace storeyline
