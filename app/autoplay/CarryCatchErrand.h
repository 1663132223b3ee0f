#pragma once

#include "app/autoplay/Errand.h"
#include "engine/core/Ref.h"

namespace game {
class ProductStack;
}

namespace storeyline {

// Takes the catch a fishing spot lands on the pad beside it on to the fish counter, as a player would,
// unless a hired fishing worker does that there.
class CarryCatchErrand : public Errand {
public:
    const char* name() const override { return "carry the catch to the counter"; }
    std::optional<ErrandTarget> Next(engine::World& world, const engine::Vector3& builder) override;

private:
    // Simulated seconds of its own one carry may take before it is dropped.
    static constexpr double kGiveUpSeconds = 30;

    engine::Ref<game::ProductStack> carrying_;
    ErrandClock clock_;
};

}  // namespace storeyline
