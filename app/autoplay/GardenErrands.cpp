/*
 * Steers the builder through three garden jobs: carrying bush boxes to the planting spots, pushing
 * the turf roll, and mowing old bushes. Each call looks at the world afresh and returns one
 * target, or none when the job has nothing to do. Planting and mowing keep no state, so their
 * stage follows from what the hands hold, where the builder stands and whether the mower is out;
 * rolling remembers its roll and the time spent on it. Distances are measured on the ground plane.
 */
#include "app/autoplay/GardenErrands.h"

#include "app/autoplay/CompleteLevelErrand.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/abilities/tools/UnitLawnMower.h"
#include "game/activities/garden/GardenBush.h"
#include "game/activities/garden/GardenBushPlanting.h"
#include "game/activities/garden/GardenBushZone.h"
#include "game/activities/garden/GardenRoll.h"
#include "game/residents/activity/ProductStack.h"
#include "game/unit/player/Player.h"
#include "game/unit/stack/UnitStackHolder.h"

#include <glm/geometric.hpp>

namespace storeyline {

namespace {

// Height is left out, so a pad or bush set higher or lower than the builder is not ranked as
// farther away.
float FlatDistance(const engine::Vector3& a, const engine::Vector3& b) {
    engine::Vector3 d = a - b;
    d.y = 0;
    return glm::length(d);
}

// Looks through inactive children too, so a tool that is put away is still found. Null when there
// is no player or the player has no such component.
template <class T>
T* OnPlayer(engine::World& world) {
    auto* player = world.FindObjectOfType<game::Player>();
    return player ? player->gameObject().GetComponentInChildren<T>(true) : nullptr;
}

// Giver pads of garden boxes that hold some.
game::ProductStack* BoxPad(engine::World& world, const engine::Vector3& builder) {
    game::ProductStack* nearest = nullptr;
    float best = 0;
    for (auto* pad : world.FindObjectsOfType<game::ProductStack>()) {
        if (!pad->giver || pad->productType != game::ProductTypeEnum::GardenBushBox) continue;
        if (!pad->gameObject().activeInHierarchy() || !pad->HaveProducts()) continue;
        const float distance = FlatDistance(pad->transform().position(), builder);
        if (!nearest || distance < best) {
            nearest = pad;
            best = distance;
        }
    }
    return nearest;
}

// Tests x and z only, edges included. A zone without a collider counts as outside, so a true
// result also tells the caller that the collider exists.
bool Inside(const game::GardenBushZone& zone, const engine::Vector3& at) {
    auto* collider = zone.gameObject().GetComponent<engine::Collider>();
    if (!collider) return false;
    engine::Vector3 min, max;
    collider->GetBounds(min, max);
    return at.x >= min.x && at.x <= max.x && at.z >= min.z && at.z <= max.z;
}

}  // namespace

std::optional<ErrandTarget> PlantBushesErrand::Next(engine::World& world, const engine::Vector3& builder) {
    auto* hands = OnPlayer<game::UnitStackHolder>(world);
    if (!hands) return std::nullopt;
    int waiting = 0;
    game::GardenBushStack* nearest = nullptr;
    float best = 0;
    for (auto* spot : world.FindObjectsOfType<game::GardenBushStack>()) {
        if (spot->Activated() || !spot->gameObject().activeInHierarchy()) continue;
        // Counts the spots still to be planted, which caps how many boxes are worth taking.
        ++waiting;
        const float distance = FlatDistance(spot->transform().position(), builder);
        if (!nearest || distance < best) {
            nearest = spot;
            best = distance;
        }
    }
    if (!nearest) return std::nullopt;
    // Hands holding some other product fail both this test and the one for empty hands, so the
    // errand then yields no target. With 5 spots waiting and room for 3 boxes, the pad is the
    // target at 0, 1 and 2 boxes and the nearest spot at 3; with 2 spots waiting, 2 boxes are
    // enough.
    const bool carryingBoxes = hands->Count > 0 && hands->ProductType == game::ProductTypeEnum::GardenBushBox;
    auto* pad = BoxPad(world, builder);
    // Fill up first: as many boxes as there are spots, as many as the hands hold.
    if (pad && hands->Count < std::min(waiting, hands->MaxCount) && (carryingBoxes || hands->Count == 0))
        return ErrandTarget{pad->transform().position(), 0.3f};
    // Reached with empty hands when no pad has boxes to give: there is nothing to plant with yet.
    if (!carryingBoxes) return std::nullopt;
    return ErrandTarget{nearest->transform().position(), 0.2f};
}

std::optional<ErrandTarget> RollTurfErrand::Next(engine::World& world, const engine::Vector3& builder) {
    for (auto* mover : world.FindObjectsOfType<game::GardenRollMover>()) {
        auto* roll = mover->rollObject.Get();
        if (!mover->gameObject().activeInHierarchy() || !roll || !roll->activeInHierarchy()) continue;
        const double now = world.timeAsDouble();
        // The clock restarts only when a different roll comes up. A roll that has used up its 60
        // stays the target, so later calls do not start its time over.
        if (target_.Get() != mover) {
            target_ = engine::Ref(mover);
            clock_.Restart(now);
        } else if (clock_.Tick(now) > 60) {
            return std::nullopt;
        }
        // Chasing the roll keeps the builder leaning on it, and it rolls on toward its end.
        engine::Vector3 at = mover->transform().position();
        return ErrandTarget{engine::Vector3(at.x, builder.y, at.z), 0.0f};
    }
    return std::nullopt;
}

std::optional<ErrandTarget> MowBushesErrand::Next(engine::World& world, const engine::Vector3& builder) {
    // Bushes grow back for as long as the garden stands: once the level can end, they wait.
    if (CompleteLevelErrand().Next(world, builder)) return std::nullopt;
    auto* mower = OnPlayer<game::UnitLawnMower>(world);
    auto* hands = OnPlayer<game::UnitStackHolder>(world);
    // Mowing needs free hands, so any load at all ends the errand here until it is put down. A
    // player without a stack holder counts as having free hands.
    if (!mower || (hands && hands->Count > 0)) return std::nullopt;
    game::GardenBushZone* zone = nullptr;
    game::GardenBush* nearest = nullptr;
    float best = 0;
    for (auto* z : world.FindObjectsOfType<game::GardenBushZone>()) {
        if (!z->gameObject().activeInHierarchy()) continue;
        for (auto& ref : z->gardenBushes) {
            auto* bush = ref.Get();
            if (!bush || !bush->IsOld() || !bush->gameObject().activeInHierarchy()) continue;
            const float distance = FlatDistance(bush->transform().position(), builder);
            if (!nearest || distance < best) {
                nearest = bush;
                // The zone is stored together with its bush, so it is set whenever nearest is, and
                // it is this bush's zone whose mower is checked below.
                zone = z;
                best = distance;
            }
        }
    }
    if (!nearest) return std::nullopt;
    // Being inside proves the zone has a collider, which is why the one fetched below is used
    // without a test.
    if (zone->GetMower() != mower && Inside(*zone, builder)) {
        // In the zone without the mower out: step out past its near edge and come back.
        auto* collider = zone->gameObject().GetComponent<engine::Collider>();
        engine::Vector3 min, max;
        collider->GetBounds(min, max);
        // Only z changes, so the builder leaves straight through the low z side. With min.z at 4
        // the target is z = 2.8, and stopping within 0.3 of it leaves the builder at 3.1 at most,
        // outside the zone. The next call then finds it outside and sends it to the bush, back
        // across the edge.
        return ErrandTarget{engine::Vector3(builder.x, builder.y, min.z - 1.2f), 0.3f};
    }
    engine::Vector3 at = nearest->transform().position();
    return ErrandTarget{engine::Vector3(at.x, builder.y, at.z), 0.4f};
}

}  // namespace storeyline
