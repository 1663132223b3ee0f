#include "app/autoplay/BuyErrand.h"

#include "app/autoplay/HireWorkerErrand.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/construction/zones/BuyingZone.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace storeyline {

namespace {
// The open buying zones the wallet can pay for now, workers' hire and upgrade zones aside.
std::vector<game::BuyingZone*> AffordableZones(engine::World& world) {
    std::vector<game::BuyingZone*> zones;
    for (auto* zone : world.FindObjectsOfType<game::BuyingZone>()) {
        if (zone->Bought() || !zone->Unlocked || !zone->Wallet) continue;
        if (IsWorkerZone(world, *zone)) continue;
        if (zone->Wallet->Balance() < std::max(zone->PriceRemaining(), 1)) continue;
        zones.push_back(zone);
    }
    return zones;
}
}  // namespace

std::optional<ErrandTarget> BuyErrand::Next(engine::World& world, const engine::Vector3& builder) {
    std::optional<ErrandTarget> nearest;
    game::BuyingZone* headed = nullptr;
    float best = std::numeric_limits<float>::max();
    for (auto* zone : AffordableZones(world)) {
        engine::Vector3 at = zone->transform().position();
        float distance = glm::distance(at, builder);
        if (distance < best) {
            best = distance;
            // Well inside, so the builder stops within the zone's trigger.
            nearest = ErrandTarget{at, 0.4f};
            headed = zone;
        }
    }
    if (nearest) {
        heading_ = engine::Ref(headed);
        headingAt_ = world.timeAsDouble();
    }
    return nearest;
}

bool BuyErrand::OnItsWay(engine::World& world) const {
    auto* zone = heading_.Get();
    if (!zone || world.timeAsDouble() - headingAt_ > kTripSeconds) return false;
    const auto open = AffordableZones(world);
    return std::find(open.begin(), open.end(), zone) != open.end();
}

}  // namespace storeyline
