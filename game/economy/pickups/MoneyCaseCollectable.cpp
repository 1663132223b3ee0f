#include "game/economy/pickups/MoneyCaseCollectable.h"

#include "engine/core/Reflection.h"
#include "game/economy/pickups/CollectableAnimations.h"

namespace game {

static const engine::ComponentRegistration<MoneyCaseCollectable> STOREYLINE_UNIQUE_NAME(registration)("MoneyCaseCollectable");

void MoneyCaseCollectable::Collect(ICollector& collector, std::function<void()> onComplete) {
    Disable();
    Collected.Invoke(*this);
    auto done = Finishing(std::move(onComplete));
    // Without its animations the case is taken at once rather than left in the player's hands.
    if (!CollectableAnimations_) {
        done();
        return;
    }
    CollectableAnimations_->Collecting(transform(), collector.CollectorTransform(), std::move(done));
}

}  // namespace game
