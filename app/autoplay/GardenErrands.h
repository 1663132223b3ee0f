#pragma once

#include "app/autoplay/Errand.h"
#include "engine/core/Ref.h"

namespace game {
class GardenBushStack;
class GardenRollMover;
class GardenBush;
}  // namespace game

namespace storeyline {

// Plants the garden's waiting bushes: takes boxes from the box pad until the hands are full (or the pad
// is empty), then walks onto the planting spots, nearest first.
class PlantBushesErrand : public Errand {
public:
    const char* name() const override { return "plant the garden's bushes from the box pad"; }
    std::optional<ErrandTarget> Next(engine::World& world, const engine::Vector3& builder) override;
};

// Leans on the garden's turf roll and follows it until it has rolled out to its end.
class RollTurfErrand : public Errand {
public:
    const char* name() const override { return "roll out the garden's turf"; }
    std::optional<ErrandTarget> Next(engine::World& world, const engine::Vector3& builder) override;

private:
    engine::Ref<game::GardenRollMover> target_;
    ErrandClock clock_;
};

// Mows the overgrown bushes with free hands. The mower only starts for a builder who walks into a
// bush zone with free hands, so one standing in the zone without it steps out and comes back. Once the
// level can be completed the bushes wait.
class MowBushesErrand : public Errand {
public:
    const char* name() const override { return "mow the overgrown bushes"; }
    std::optional<ErrandTarget> Next(engine::World& world, const engine::Vector3& builder) override;
};

}  // namespace storeyline
