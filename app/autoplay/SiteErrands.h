#pragma once

#include "app/autoplay/Errand.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace storeyline {

// How many bags (garbage or trash) the builder has on its back, in the current level; none without one.
int BagsOnTheBuildersBack(engine::World& world);

// The builder's share of the golf course: pushes a bought course's turf roll to its end, picks up the
// vacuum nozzle once the course is open and sucks in lying balls for a while.
class GolfErrand : public Errand {
public:
    const char* name() const override { return "roll out the golf turf and vacuum the balls"; }
    std::optional<ErrandTarget> Next(engine::World& world, const engine::Vector3& builder) override;

private:
    engine::Ref<engine::GameObject> level_;
    ErrandClock clock_;
    bool vacuuming_ = false;
};

// Carries garbage bags from the grid to the garbage car while one stands at the site, for one visit of
// the car.
class GarbageErrand : public Errand {
public:
    const char* name() const override { return "carry garbage bags to the car"; }
    std::optional<ErrandTarget> Next(engine::World& world, const engine::Vector3& builder) override;

private:
    engine::Ref<engine::GameObject> level_;
    ErrandClock clock_;
    bool carrying_ = false;
    // The builder has brought bags to the car there now; once it has left, the builder is done.
    bool loaded_ = false;
    bool done_ = false;
};

// Sweeps up the litter of an open clean-up and throws the bags into the truck until it drives off.
class TrashErrand : public Errand {
public:
    const char* name() const override { return "clean up the trash"; }
    std::optional<ErrandTarget> Next(engine::World& world, const engine::Vector3& builder) override;
};

}  // namespace storeyline
