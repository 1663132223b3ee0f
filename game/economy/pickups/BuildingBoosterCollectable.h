#pragma once

#include "game/economy/pickups/Collectable.h"

namespace game {

class BoosterCollectable : public Collectable {};

// A timed building booster for the player: bots never take it, since only the player's bag knows what
// to do with it.
class BuildingBoosterCollectable : public BoosterCollectable {
public:
    template <class R>
    static void Reflect(R& r) {
        Collectable::Reflect(r);
        r.Field("count", &BuildingBoosterCollectable::count);
    }

    int32_t Count() const override { return count; }
    void SetCount(int32_t value) override { count = value; }
    bool CanBeCollectedBy(CollectorType type) const override;
    // A collector other than the player leaves it where it lies.
    void Collect(ICollector& collector, std::function<void()> onComplete) override;
    using Collectable::Collect;

    int32_t count = 1;
};

}  // namespace game
