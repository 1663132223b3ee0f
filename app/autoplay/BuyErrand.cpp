#include "app/autoplay/BuyErrand.h"

#include "app/autoplay/HireWorkerErrand.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/construction/zones/BuyingZone.h"

#include <algorithm>
#include <limits>

namespace storeyline {

std::optional<ErrandTarget> BuyErrand::Next(engine::World& world, const engine::Vector3& builder) {
    std::optional<ErrandTarget> nearest;
    float best = std::numeric_limits<float>::max();
    for (auto* zone : world.FindObjectsOfType<game::BuyingZone>()) {
        if (zone->Bought() || !zone->Unlocked || !zone->Wallet) continue;
        if (IsWorkerZone(world, *zone)) continue;
        if (zone->Wallet->Balance() < std::max(zone->PriceRemaining(), 1)) continue;
        engine::Vector3 at = zone->transform().position();
        float distance = glm::distance(at, builder);
        if (distance < best) {
            best = distance;
            // Well inside, so the builder stops within the zone's trigger.
            nearest = ErrandTarget{at, 0.4f};
        }
    }
    return nearest;
}

}  // namespace storeyline
