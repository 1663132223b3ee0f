/*
 * Fires a drop signal whenever the pad's OnAdd comes, then removes the product, which the pad has
 * already counted by then.
 */
#include "game/residents/activity/PostDropSource.h"

#include "game/residents/activity/ProductStack.h"

namespace game {

void PostDropSource::OnEnable() {
    added_.Disconnect();
    auto* stack = productStack.Get();
    if (!stack) return;
    added_ = stack->OnAdd.Subscribe([this] {
        if (SignalBus_) SignalBus_->Fire(DropSourceInvoked{this});
        if (auto* s = productStack.Get()) s->DecreaseProductFromStack();
    });
}

}  // namespace game
