#pragma once

#include "app/autoplay/Errand.h"
#include "engine/core/Ref.h"

#include <vector>

namespace game {
class Collectable;
}

namespace storeyline {

// Walks over the pick-ups lying about, nearest first: money the building throws, and the bundles on a
// pile that holds any. One that stays out of reach for a while is left for good. On the way to pay at a zone,
// or with bags to deliver on its back, the builder takes only pick-ups close by.
class BuyErrand;

class CollectErrand : public Errand {
public:
    // Pick-ups off the way do not call the builder back from a trip `buy` is making to pay at a zone.
    explicit CollectErrand(const BuyErrand* buy = nullptr) : buy_(buy) {}
    const char* name() const override { return "collect the pick-ups lying about"; }
    std::optional<ErrandTarget> Next(engine::World& world, const engine::Vector3& builder) override;
    bool Endless() const override { return true; }

private:
    GiveUpList<game::Collectable> targets_;
    const BuyErrand* buy_;
};

}  // namespace storeyline
