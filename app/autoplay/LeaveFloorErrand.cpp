#include "app/autoplay/LeaveFloorErrand.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "game/construction/floors/BuildingLevel.h"
#include "game/construction/floors/LevelUnitsTracker.h"
#include "game/construction/onestorey/OneStoryBuilding.h"

#include <algorithm>

namespace storeyline {

namespace {

// Past the floor's edge by this much, so the builder is clear of its volume.
constexpr float kClearance = 1.5f;

}  // namespace

std::optional<ErrandTarget> LeaveFloorErrand::Next(engine::World& world, const engine::Vector3&) {
    for (auto* building : world.FindObjectsOfType<game::OneStoryBuilding>()) {
        game::BuildingLevel* floor = building->BuildingLevel.Get();
        if (!floor || building->Emptied() || !building->Completed()) continue;
        game::LevelUnitsTracker* tracker = floor->UnitsTracker.Get();
        if (!tracker || tracker->LevelEmpty()) continue;
        float half = 3;
        if (auto* volume = tracker->gameObject().GetComponent<engine::BoxCollider>())
            half = std::max(volume->size().x, volume->size().z) / 2;
        // Floors are built with their front (local -z) open.
        const engine::Transform& t = floor->transform();
        return ErrandTarget{t.position() - t.forward() * (half + kClearance), 0.5f};
    }
    return std::nullopt;
}

}  // namespace storeyline
