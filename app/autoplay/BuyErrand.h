#pragma once

#include "app/autoplay/Errand.h"
#include "engine/core/Ref.h"

namespace game {
class BuyingZone;
}

namespace storeyline {

// Whether a zone is open and its wallet covers what is left of its price.
bool CanPayFor(const game::BuyingZone& zone);

// Pays at the nearest open buying zone the wallet can pay for: stand still inside until it is bought.
class BuyErrand : public Errand {
public:
    const char* name() const override { return "pay at a buying zone"; }
    std::optional<ErrandTarget> Next(engine::World& world, const engine::Vector3& builder) override;
    // Whether the builder is on its way to pay at a zone it can still pay for: a ride up to it, or a pick-up
    // taken on the way, does not end the trip.
    bool OnItsWay(engine::World& world) const;

private:
    static constexpr double kTripSeconds = 10;  // longer than any ride; a trip given up for this long is over
    engine::Ref<game::BuyingZone> heading_;
    double headingAt_ = -1;
};

}  // namespace storeyline
