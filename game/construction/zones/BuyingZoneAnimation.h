#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace game {

class BuyingZone;
class DroppingAnimation;

// Money flies from the buyer into the zone while it pays: one piece every few updates, not one per take.
class BuyingZoneAnimation : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("buyingZone", &BuyingZoneAnimation::buyingZone)
            .Field("droppingAnimation", &BuyingZoneAnimation::droppingAnimation)
            .Field("tick", &BuyingZoneAnimation::tick);
    }

    void Start() override;
    void OnDestroy() override { connections_.Clear(); }

    engine::Ref<BuyingZone> buyingZone;
    engine::Ref<DroppingAnimation> droppingAnimation;
    int tick = 5;

private:
    void OnUpdated();
    int ticksCount_ = 0;
    engine::Connections connections_;
};

}  // namespace game
