#include "game/economy/pickups/BuildingBoosterCollectable.h"

#include "engine/core/Reflection.h"
#include "game/economy/pickups/CollectableAnimations.h"

namespace game {

static const engine::ComponentRegistration<BuildingBoosterCollectable> STOREYLINE_UNIQUE_NAME(registration)("BuildingBoosterCollectable");

bool BuildingBoosterCollectable::CanBeCollectedBy(CollectorType type) const {
    return type == CollectorType::Player && Collectable::CanBeCollectedBy(type);
}

void BuildingBoosterCollectable::Collect(ICollector& collector, std::function<void()> onComplete) {
    // Taken by anyone else it would be disabled with no animation to finish it, lost to its pool.
    if (!collector.IsPlayerCollecting()) return;
    Disable();
    Collected.Invoke(*this);
    auto done = Finishing(std::move(onComplete));
    if (!CollectableAnimations_) {
        done();
        return;
    }
    CollectableAnimations_->PlayerBoosterCollecting(transform(), collector.CollectorTransform(), std::move(done));
}

}  // namespace game
