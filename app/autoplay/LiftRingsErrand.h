#pragma once

#include "app/autoplay/Errand.h"

namespace game {
class SwimmingCircle;
}

namespace storeyline {

// Walks through the swimming rings the bathers left floating in a pool, nearest first, so the ring
// lifter takes them back (and they pay). A ring not reached within a while is left for good, and all
// of them once the level can be completed.
class LiftRingsErrand : public Errand {
public:
    const char* name() const override { return "lift the swimming rings left in the pool"; }
    std::optional<ErrandTarget> Next(engine::World& world, const engine::Vector3& builder) override;

private:
    GiveUpList<game::SwimmingCircle> rings_;
};

}  // namespace storeyline
