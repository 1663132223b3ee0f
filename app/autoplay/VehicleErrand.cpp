/*
 * Splits vehicle work into two errands that exclude each other through DrivenVehicle: boarding
 * offers a target only while no vehicle has a driver, driving only while one has. Both search the
 * world afresh on each call and keep no state between calls. Driving leaves the choice to
 * NearestSectionToBuild, narrowed to stages the vehicle works on, while boarding compares the
 * active entry triggers itself.
 */
#include "app/autoplay/VehicleErrand.h"

#include "app/autoplay/BuildStageErrand.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/activities/vehicles/Vehicle.h"
#include "game/activities/vehicles/VehicleDriving.h"
#include "game/construction/stages/Stage.h"
#include "game/unit/triggers/PlayerCollisionTrigger.h"

#include <glm/geometric.hpp>

namespace storeyline {

namespace {

// Near enough to a section's place for the vehicle's reach to take it in.
constexpr float kDriveArriveRadius = 0.5f;
// Well inside the entry's trigger.
constexpr float kBoardArriveRadius = 0.3f;

}  // namespace

game::Vehicle* DrivenVehicle(engine::World& world) {
    for (auto* vehicle : world.FindObjectsOfType<game::Vehicle>())
        if (vehicle->Driver) return vehicle;
    return nullptr;
}

std::optional<ErrandTarget> DriveErrand::Next(engine::World& world, const engine::Vector3& builder) {
    game::Vehicle* vehicle = DrivenVehicle(world);
    if (!vehicle) return std::nullopt;
    return NearestSectionToBuild(world, builder, kDriveArriveRadius,
                                 [vehicle](const game::Stage& stage) { return vehicle->Works(stage); });
}

std::optional<ErrandTarget> BoardVehicleErrand::Next(engine::World& world, const engine::Vector3& builder) {
    if (DrivenVehicle(world)) return std::nullopt;
    std::optional<ErrandTarget> nearest;
    float best = 0;
    for (auto* entry : world.FindObjectsOfType<game::GetIntoVehicle>()) {
        game::Vehicle* vehicle = entry->vehicle.Get();
        auto* trigger = entry->collisionTrigger.Get();
        if (!vehicle || !trigger || !trigger->gameObject().activeInHierarchy()) continue;
        engine::Vector3 at = trigger->transform().position();
        float distance = glm::distance(at, builder);
        // The first usable entry is taken whatever its distance, so the starting 0 in best is
        // never compared. On a tie the earlier entry stays: with distances 5, 3 and 3, the second
        // wins.
        if (!nearest || distance < best) {
            best = distance;
            nearest = ErrandTarget{at, kBoardArriveRadius};
        }
    }
    return nearest;
}

}  // namespace storeyline
