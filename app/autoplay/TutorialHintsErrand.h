#pragma once

#include "app/autoplay/ChargeCarErrand.h"
#include "app/autoplay/Errand.h"

namespace storeyline {

// Follows the tutorial's arrows over the places that need the player: while an arrow stands over a
// waiting car, charging it comes before building and paying, as a player shown the arrow would do.
class TutorialHintsErrand : public Errand {
public:
    const char* name() const override { return "carry a plug to the car the tutorial points at"; }
    std::optional<ErrandTarget> Next(engine::World& world, const engine::Vector3& builder) override;

private:
    ChargeCarErrand charge_;
};

}  // namespace storeyline
