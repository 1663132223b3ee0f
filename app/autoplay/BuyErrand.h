#pragma once

#include "app/autoplay/Errand.h"

namespace storeyline {

// Pays at the nearest open buying zone the wallet can pay for: stand still inside until it is bought.
class BuyErrand : public Errand {
public:
    const char* name() const override { return "pay at a buying zone"; }
    std::optional<ErrandTarget> Next(engine::World& world, const engine::Vector3& builder) override;
};

}  // namespace storeyline
