/*
 * Tracks whether a bag is being carried and flies it onto a target, reporting each step through
 * events. Both ways of landing, after the tween or at once, run the same land closure, so
 * listeners see the same order of steps.
 */
#include "game/activities/garbage/GarbageBag.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/activities/garbage/GarbageAnimations.h"

namespace game {

static const engine::ComponentRegistration<GarbageBag> STOREYLINE_UNIQUE_NAME(registration)("GarbageBag");

void GarbageBag::Awake() {
    ActivityPoolable::Awake();
    if (container_) signalBus_ = container_->TryResolve<engine::di::SignalBus>();
}

engine::Transform& GarbageBag::Transform() const { return const_cast<GarbageBag*>(this)->transform(); }

void GarbageBag::Take() {
    taken = true;
    // Carried, it follows the hands; gravity pulling meanwhile would only shake it.
    if (auto* body = Body()) body->SetIsKinematic(true);
    OnTaken.Invoke(*this);
}

void GarbageBag::Return() {
    taken = false;
    OnReturned.Invoke(*this);
}

void GarbageBag::DropToCar(engine::Transform& target, std::function<void()> onCallback) {
    if (auto* c = ColliderOf()) c->SetEnabled(false);
    if (auto* body = Body()) body->SetIsKinematic(true);
    // Held as a Ref because the target may be destroyed during the flight; the bag then lands
    // without a new parent.
    engine::Ref<engine::GameObject> to(&target.gameObject());
    auto land = [this, to, callback = std::move(onCallback)] {
        if (auto* t = to.Get()) transform().SetParent(&t->transform(), true);
        // Cleared before the event, so listeners already find the bag not taken.
        taken = false;
        OnDroppedToCar.Invoke(*this);
        if (callback) callback();
        // Fired last, after the event's listeners and the callback have dealt with the landing.
        if (signalBus_ && signalBus_->IsDeclared<DropSourceInvoked>()) signalBus_->Fire(DropSourceInvoked{this});
    };
    GarbageAnimations* animations = container_ ? container_->TryResolve<GarbageAnimations>() : nullptr;
    if (!animations) {
        land();
        return;
    }
    // Kept so that OnDestroy can kill the flight: land holds a plain pointer to this bag.
    flight_ = animations->JumpToCar(transform(), target, land);
}

}  // namespace game
