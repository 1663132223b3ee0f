/*
 * Picks the closest open zone the wallet can finish paying for, leaving out worker zones, and
 * remembers the choice. Next writes the zone and the time; OnItsWay only reads them, which lets
 * CollectErrand ask whether a trip to pay is under way.
 */
#include "app/autoplay/BuyErrand.h"

#include "app/autoplay/HireWorkerErrand.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/construction/zones/BuyingZone.h"

#include <algorithm>
#include <limits>

namespace storeyline {

bool CanPayFor(const game::BuyingZone& zone) {
    // With nothing left to pay, the balance must still be at least 1, so an empty wallet never
    // passes.
    return !zone.Bought() && zone.Unlocked && zone.Wallet && zone.Wallet->Balance() >= std::max(zone.PriceRemaining(), 1);
}

std::optional<ErrandTarget> BuyErrand::Next(engine::World& world, const engine::Vector3& builder) {
    std::optional<ErrandTarget> nearest;
    game::BuyingZone* headed = nullptr;
    float best = std::numeric_limits<float>::max();
    for (auto* zone : world.FindObjectsOfType<game::BuyingZone>()) {
        if (!CanPayFor(*zone) || IsWorkerZone(world, *zone)) continue;
        engine::Vector3 at = zone->transform().position();
        float distance = glm::distance(at, builder);
        if (distance < best) {
            best = distance;
            // Well inside, so the builder stops within the zone's trigger.
            nearest = ErrandTarget{at, 0.4f};
            headed = zone;
        }
    }
    // When no zone qualifies, the last choice stays and runs out by time in OnItsWay.
    if (nearest) {
        heading_ = engine::Ref(headed);
        headingAt_ = world.timeAsDouble();
    }
    return nearest;
}

bool BuyErrand::OnItsWay(engine::World& world) const {
    auto* zone = heading_.Get();
    // The time counts from the last asking that chose a zone: chosen at 20 s, the trip still holds
    // at 28 s and is over at 31 s.
    if (!zone || world.timeAsDouble() - headingAt_ > kTripSeconds) return false;
    // It was chosen as no worker's zone, and stays one.
    return CanPayFor(*zone);
}

}  // namespace storeyline
