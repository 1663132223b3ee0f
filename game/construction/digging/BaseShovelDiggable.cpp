#include "game/construction/digging/BaseShovelDiggable.h"

#include "engine/core/GameObject.h"
#include "engine/di/SignalBus.h"
#include "engine/tween/Tweens.h"
#include "game/construction/digging/DigGround.h"

namespace game {

void BaseShovelDiggable::Dig(engine::Transform& digger) {
    if (dugUp) return;
    dugUp = true;
    if (SignalBus_) {
        SignalBus_->Fire<DigGround>();
        SignalBus_->Fire(DropSourceInvoked{this});
    }
    OnDigging.Invoke(*this);
    UpdateView(digger);
    deactivation_ = engine::Tweens::DelayedCall(deactivationDelay, [this] { Deactivate(); }, false, gameObject());
}

void BaseShovelDiggable::Deactivate() {
    // A piece switched off by other means meanwhile (its layer, the whole area) is not reported.
    if (!gameObject().activeInHierarchy()) return;
    gameObject().SetActive(false);
    OnDigged.Invoke();
}

}  // namespace game
