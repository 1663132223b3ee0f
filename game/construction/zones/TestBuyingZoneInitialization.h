#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/construction/zones/BuyingZoneState.h"

namespace game {

class BuyingZone;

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
