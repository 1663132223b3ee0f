#include "game/construction/building/FloorPricingsStorage.h"

#include <limits>

namespace game {

static const engine::ComponentRegistration<FloorPricingsStorage> STOREYLINE_UNIQUE_NAME(registration)("FloorPricingsStorage");

std::optional<BuildingFloorPrice> BuildingFloorPricingData::PriceFor(int floorNumber) const {
    for (const auto& row : Prices)
        if (row.FloorNumber == floorNumber) return row;
    return std::nullopt;
}

int FloorPricingsStorage::PriceFor(int floorNumber, int lastPrice) const {
    if (auto row = pricingData.PriceFor(floorNumber)) return row->Price;
    // A tall building with a big step stops at the dearest price rather than wrapping to a gift.
    long long next = static_cast<long long>(lastPrice) + pricingData.IncrementStep;
    if (next > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (next < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(next);
}

}  // namespace game
