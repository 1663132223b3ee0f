/*
 * Turns the two events of the UnitStackHolder on the same object into bus signals that carry no
 * data: an add fires PlayerTakeProduct, a decrease fires PlayerPutProduct.
 */
#include "game/tracking/PlayerStackHolderTracker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/di/SignalBus.h"
#include "game/unit/player/PlayerSignals.h"
#include "game/unit/stack/UnitStackHolder.h"

namespace game {

static const engine::ComponentRegistration<PlayerStackHolderTracker> STOREYLINE_UNIQUE_NAME(registration)("PlayerStackHolderTracker");

void PlayerStackHolderTracker::Awake() {
    auto* stack = gameObject().GetComponent<UnitStackHolder>();
    if (!stack || !SignalBus_) return;
    added_ = stack->OnAddProduct.Subscribe([this] { SignalBus_->Fire<PlayerTakeProduct>(); });
    decreased_ = stack->OnDecreaseProduct.Subscribe([this] { SignalBus_->Fire<PlayerPutProduct>(); });
}

// Both handlers capture this, so neither connection may outlive the component.
void PlayerStackHolderTracker::OnDestroy() {
    added_.Disconnect();
    decreased_.Disconnect();
}

}  // namespace game
