/*
 * Moves one object at a time in and out of a hold point. Take-away, return and drop all end in
 * Finish, which announces the end before it clears the reference.
 */
#include "game/abilities/holding/Holder.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "game/abilities/holding/Holdable.h"

namespace game {

static const engine::ComponentRegistration<Holder> STOREYLINE_UNIQUE_NAME(registration)("Holder");

engine::Transform& Holder::HoldPoint() const {
    if (auto* point = holdPoint.Get()) return point->transform();
    return transform();
}

bool Holder::CanTake(const Holdable& holdable) const {
    if (Holding()) return false;
    Holder* owner = holdable.GetHolder();
    // An owner at priority 1 loses the object to a point at 2. Equal priorities refuse, so two
    // equal points can't keep taking it from each other.
    return owner == nullptr || (owner != this && owner->giveAwayPriority < giveAwayPriority);
}

void Holder::Take(Holdable& holdable) {
    // CanTake is not asked here, so callers must check it first.
    if (Holder* owner = holdable.GetHolder()) owner->TakeAway();
    holdable.Take(*this);
    currentHoldable_ = &holdable;
    HoldStarted.Invoke();
}

void Holder::TakeAway() {
    if (!Holding()) return;
    Finish();
}

void Holder::ReturnHoldable() {
    auto* held = CurrentHoldable();
    if (!held) return;
    held->Return();
    Finish();
}

void Holder::DropHoldable() {
    auto* held = CurrentHoldable();
    if (!held) return;
    held->Drop();
    Finish();
}

void Holder::Finish() {
    HoldFinished.Invoke();
    currentHoldable_.Reset();
}

}  // namespace game
