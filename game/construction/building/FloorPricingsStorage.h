#pragma once

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

#include <optional>
#include <vector>

namespace game {

struct BuildingFloorPrice {
    // 1 for the first floor.
    int FloorNumber = 0;
    int Price = 0;

    template <class R>
    static void Reflect(R& r) {
        r.Field("FloorNumber", &BuildingFloorPrice::FloorNumber).Field("Price", &BuildingFloorPrice::Price);
    }
};

// Prices of the floors named in the table; every other floor costs the one before it plus the step.
struct BuildingFloorPricingData {
    std::vector<BuildingFloorPrice> Prices;
    int IncrementStep = 0;

    // The first row for that floor.
    std::optional<BuildingFloorPrice> PriceFor(int floorNumber) const;

    template <class R>
    static void Reflect(R& r) {
        r.Field("Prices", &BuildingFloorPricingData::Prices)
            .Field("IncrementStep", &BuildingFloorPricingData::IncrementStep);
    }
};

class FloorPricingsStorage : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("pricingData", &FloorPricingsStorage::pricingData);
    }

    // lastPrice is what the floor below cost; it counts only when the table has no row for this floor.
    int PriceFor(int floorNumber, int lastPrice) const;

    BuildingFloorPricingData pricingData;
};

}  // namespace game
