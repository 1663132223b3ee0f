/*
 * Tracks which holder carries an object and where it last stood free. Take, Return and Drop change
 * the holder and then raise their event; while there is a holder, Update copies the hold point's
 * position and rotation onto the object.
 */
#include "game/abilities/holding/Holdable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "game/abilities/holding/Holder.h"

namespace game {

static const engine::ComponentRegistration<Holdable> STOREYLINE_UNIQUE_NAME(registration)("Holdable");
static const engine::ComponentRegistration<HoldableProvider> STOREYLINE_UNIQUE_NAME(providerRegistration)("HoldableProvider");

void Holdable::Awake() {
    // A return zone may send back an object nobody has picked up yet: it goes to where it was placed.
    startPosition_ = transform().position();
    startRotation_ = transform().rotation();
}

void Holdable::Take(Holder& holder) {
    // Read before the holder is replaced. A change of holder keeps the old start pose: picked up
    // at A and taken over at B, the object still returns to A.
    const bool wasFree = holder_.Get() == nullptr;
    holder_ = &holder;
    if (wasFree) {
        startPosition_ = transform().position();
        startRotation_ = transform().rotation();
        Taken.Invoke(*this);
    } else {
        TakenAway.Invoke(*this);
    }
}

void Holdable::Return() {
    PlaceAtStart();
    holder_.Reset();
    Returned.Invoke(*this);
}

void Holdable::Drop() {
    // Unlike Return, this leaves the object where it is.
    holder_.Reset();
    Dropped.Invoke(*this);
}

void Holdable::PlaceAtStart() { transform().SetPositionAndRotation(startPosition_, startRotation_); }

void Holdable::Update() { FollowHolder(); }

void Holdable::FollowHolder() {
    auto* holder = holder_.Get();
    if (!holder) return;
    auto& point = holder->HoldPoint();
    transform().SetPositionAndRotation(point.position(), point.rotation());
}

}  // namespace game
