/*
 * Handles rides in two parts. ElevatorErrand watches the rider, holds the builder still for the
 * length of a ride and counts the ride when it ends. The free functions ElevatorWayTo and
 * WithinReach keep no state: they work out from heights alone which zone to enter for a target on
 * another storey, and whether a point can be reached at all.
 */
#include "app/autoplay/ElevatorErrand.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/construction/elevator/ElevationZone.h"
#include "game/construction/elevator/Elevator.h"
#include "game/construction/elevator/ElevatorLevel.h"
#include "game/construction/elevator/ElevatorLevels.h"
#include "game/abilities/elevating/PlayerElevatable.h"

#include <cmath>

namespace storeyline {

namespace {
// Larger than any level: the finger lets go wherever the builder is.
constexpr float kLetGo = 1e6f;
// A height difference that is another storey rather than a step, a slab or a pile.
constexpr float kStorey = 1.5f;
}  // namespace

std::optional<ErrandTarget> ElevatorErrand::Next(engine::World& world, const engine::Vector3& builder) {
    auto* rider = world.FindObjectOfType<game::PlayerElevatable>();
    auto* elevator = world.FindObjectOfType<game::Elevator>();
    if (!rider || !elevator) return std::nullopt;
    if (elevator_.Get() != elevator) {
        // A new level, a new elevator.
        elevator_ = elevator;
        // Clearing the flag along with the count keeps a ride begun on the old elevator from being
        // counted for the new one.
        ridesDone_ = 0;
        riding_ = false;
    }
    if (rider->Elevating()) {
        riding_ = true;
        // The target is the builder's own position, so it has already arrived and the stick stays
        // released.
        return ErrandTarget{builder, kLetGo};
    }
    // The flag was set during the ride, so this branch runs once, on the first asking after it
    // ends.
    if (riding_) {
        riding_ = false;
        ++ridesDone_;
        engine::Log::Info("Autoplay: elevator ride {0} done", ridesDone_);
    }
    return std::nullopt;
}

std::optional<ErrandTarget> ElevatorWayTo(engine::World& world, const engine::Vector3& builder,
                                          const ErrandTarget& target) {
    const float rise = target.position.y - builder.y;
    // A rise of 1.4 counts as the same storey and needs no ride; 3 or -3 does.
    if (std::abs(rise) < kStorey) return std::nullopt;
    auto* elevator = world.FindObjectOfType<game::Elevator>();
    auto* levels = elevator ? elevator->Levels.Get() : nullptr;
    if (!levels || levels->List.empty()) return std::nullopt;
    // Going up starts at the first level's bottom zone, going down at the last level's top zone.
    // With the builder at height 0 and a target at 6, the rise is 6 and the first level is taken.
    auto* level = (rise > 0 ? levels->List.front() : levels->List.back()).Get();
    auto* zone = level ? (rise > 0 ? level->BottomElevationZone : level->TopElevationZone).Get() : nullptr;
    auto* point = zone ? zone->ElevationPoint.Get() : nullptr;
    if (!point) return std::nullopt;
    // Radius 0: walk on into the zone, which takes the builder over.
    return ErrandTarget{point->transform().position(), 0.0f};
}

bool WithinReach(engine::World& world, const engine::Vector3& builder, const engine::Vector3& point) {
    // On the builder's own storey the elevator does not matter, so this holds on levels without
    // one.
    if (std::abs(point.y - builder.y) < kStorey) return true;
    auto* elevator = world.FindObjectOfType<game::Elevator>();
    auto* levels = elevator ? elevator->Levels.Get() : nullptr;
    if (!levels || levels->List.empty()) return false;
    auto* bottom = levels->List.front().Get();
    auto* top = levels->List.back().Get();
    // A missing level or stop becomes null and is skipped. With stops at heights 0 and 9, a point
    // at 8 is within 1.5 of the top one and counts as reachable; a point at 4.5 is near neither
    // and does not.
    for (auto* stop :
         {bottom && bottom->Bottom ? bottom->Bottom.Get() : nullptr, top && top->Top ? top->Top.Get() : nullptr})
        if (stop && std::abs(point.y - stop->transform().position().y) < kStorey) return true;
    return false;
}

}  // namespace storeyline
