#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class BuyingZone;

struct BuyZoneData {
    int PriceRemaining = 0;
    float DurationRemaining = 0;
    int TicksCount = 0;

    template <class R>
    static void Reflect(R& r) {
        r.Field("PriceRemaining", &BuyZoneData::PriceRemaining)
            .Field("DurationRemaining", &BuyZoneData::DurationRemaining)
            .Field("TicksCount", &BuyZoneData::TicksCount);
    }
};

// A developer's handle to put a zone into a half-paid state from content.
class TestBuyingZoneInitialization : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("Data", &TestBuyingZoneInitialization::Data)
            .Field("BuyingZone", &TestBuyingZoneInitialization::BuyingZone)
            .Method("InitializeFromData", &TestBuyingZoneInitialization::InitializeFromData);
    }

    void InitializeFromData();

    BuyZoneData Data;
    engine::Ref<game::BuyingZone> BuyingZone;
};

}  // namespace game
