#include "game/economy/pickups/MoneyCaseCollectable.h"

#include "engine/core/Reflection.h"
#include "game/economy/pickups/CollectableAnimations.h"

namespace game {

static const engine::ComponentRegistration<MoneyCaseCollectable> registration("MoneyCaseCollectable");

void MoneyCaseCollectable::Collect(ICollector& collector, std::function<void()> onComplete) {
    Disable();
    Collected.Invoke(*this);
    CollectableAnimations_->Collecting(transform(), collector.CollectorTransform(), Finishing(std::move(onComplete)));
}

}  // namespace game
