/*
 * Joins a zone's finish to the confetti makers: they subscribe to the event declared here, and the
 * component raises it.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/ui/confetti/IMakeConfetti.h"

namespace game {

class BuyingZone;

// Celebrates a completed purchase through the confetti makers that watch it.
class BuyingZoneConfetti : public engine::Component, public IMakeConfetti {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("buyingZone", &BuyingZoneConfetti::buyingZone);
    }

    // Hands out the component's own event, so a maker may subscribe before Start has found the
    // zone.
    engine::Event<>& MakeConfetti() override { return makeConfetti_; }

    void Start() override;
    void OnDestroy() override { connection_.Disconnect(); }

    engine::Ref<BuyingZone> buyingZone;

private:
    engine::Event<> makeConfetti_;
    engine::Connection connection_;
};

}  // namespace game
