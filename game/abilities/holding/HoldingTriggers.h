#pragma once

#include "game/abilities/holding/Holdable.h"
#include "game/unit/triggers/CollisionTrigger.h"

namespace game {

class Jointable;

class HoldableCollisionTrigger : public CollisionTrigger<Holdable> {};
class HoldableProviderCollisionTrigger : public CollisionTrigger<HoldableProvider> {};
class JointableCollisionTrigger : public CollisionTrigger<Jointable> {};

// A zone whose trigger is not wired uses the one on its own object.
template <class Trigger>
Trigger* TriggerOf(const engine::Ref<Trigger>& wired, const engine::Component& owner) {
    if (auto* t = wired.Get()) return t;
    return owner.gameObject().GetComponent<Trigger>();
}

}  // namespace game
