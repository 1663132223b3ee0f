/*
 * Carries one ring through its cycle: resting in the stack, taken, worn while hidden, dropped,
 * lifted and put back. The stack drives most steps and listens to the two events, while the ring
 * keeps its own flags, trail, lifter subscription and current flight. The in-stack flag is false
 * from the take until the ring has landed again, so a ring flying home does not yet count as
 * placed.
 */
#include "game/activities/pool/SwimmingCircle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/render/TrailRenderer.h"
#include "game/abilities/tools/UnitPusher.h"
#include "game/animations/JellyScaleAnimation.h"
#include "game/animations/MoveUpDownAnimation.h"

namespace game {

static const engine::ComponentRegistration<SwimmingCircle> STOREYLINE_UNIQUE_NAME(registration)("SwimmingCircle");

engine::Transform* SwimmingCircle::StackParent() const {
    auto* stack = stackParent_.Get();
    return stack ? &stack->transform() : nullptr;
}

void SwimmingCircle::Initialize(engine::Transform& stack) {
    stackParent_ = engine::Ref<engine::GameObject>(&stack.gameObject());
    transform().SetParent(&stack);
    Bounce();
    inStack_ = true;
    DisableTrail();
}

void SwimmingCircle::TakeFromStack() {
    inStack_ = false;
    // The place that held the ring lets go of it on this event.
    OnTakeFromStack.Invoke();
    EnableTrail();
}

void SwimmingCircle::Wear(engine::Transform& parent) {
    gameObject().SetActive(false);
    transform().SetParent(&parent);
}

void SwimmingCircle::Drop() {
    transform().SetParent(StackParent(), true);
    gameObject().SetActive(true);
    // Dropping the old subscription first keeps a repeated drop from paying twice for one lift.
    lifterConnection_.Disconnect();
    if (auto* trigger = collisionTrigger.Get())
        lifterConnection_ = trigger->OnEnter.Subscribe([this](SwimmingCirclesLifter& lifter) { Lift(lifter); });
    if (auto* bob = moveAnimation.Get()) bob->StartAnimation();
    DisableTrail();
}

void SwimmingCircle::Lift(SwimmingCirclesLifter& lifter) {
    lifter.Lift();
    // One lift per drop: further lifters do nothing until the ring is dropped again.
    lifterConnection_.Disconnect();
    // The stack starts the flight home from inside this event.
    OnLifted.Invoke(*this);
    if (auto* bob = moveAnimation.Get()) bob->StopAnimation();
    Bounce();
    EnableTrail();
    if (signalBus_ && signalBus_->IsDeclared<DropSourceInvoked>()) signalBus_->Fire(DropSourceInvoked{this});
}

void SwimmingCircle::OnPutToStack() {
    inStack_ = true;
    DisableTrail();
}

void SwimmingCircle::Bounce() {
    if (auto* jelly = scaleAnimation.Get()) jelly->Scale();
}

void SwimmingCircle::EnableTrail() {
    if (auto* trail = trailRenderer.Get()) {
        // Clearing first avoids a streak from where the trail last ended.
        trail->Clear();
        trail->SetEmitting(true);
        trail->SetEnabled(true);
    }
}

void SwimmingCircle::DisableTrail() {
    if (auto* trail = trailRenderer.Get()) {
        trail->SetEmitting(false);
        trail->SetEnabled(false);
        trail->Clear();
    }
}

void SwimmingCircle::Fly(engine::Tween flight) {
    flight_.Kill();
    flight_ = flight;
}

void SwimmingCircle::OnDestroy() {
    lifterConnection_.Disconnect();
    flight_.Kill();
}

}  // namespace game
