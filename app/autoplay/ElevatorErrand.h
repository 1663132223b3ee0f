#pragma once

#include "app/autoplay/Errand.h"
#include "engine/core/Ref.h"

namespace game {
class Elevator;
}

namespace storeyline {

// While a ride has the builder, the finger lets go: the elevator carries it and walks it off. Each
// ride of a level's elevator is logged as it ends.
class ElevatorErrand : public Errand {
public:
    const char* name() const override { return "ride the elevator"; }
    std::optional<ErrandTarget> Next(engine::World& world, const engine::Vector3& builder) override;

private:
    engine::Ref<game::Elevator> elevator_;
    int ridesDone_ = 0;
    bool riding_ = false;
};

// The way to a target on another storey: the elevation zone whose ride takes the builder towards the
// target's height (the bottom of the shaft goes to its top, the top of its last level goes down), or
// nothing when the target is on the builder's storey or the level has no elevator.
std::optional<ErrandTarget> ElevatorWayTo(engine::World& world, const engine::Vector3& builder,
                                          const ErrandTarget& target);
// Whether the builder can get to a point: on its own storey, or where the elevator stops (the ground
// and the top of the shaft). Money that fell onto a storey in between is out of reach.
bool WithinReach(engine::World& world, const engine::Vector3& builder, const engine::Vector3& point);

}  // namespace storeyline
