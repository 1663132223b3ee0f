/*
 * Passes on and off calls to one target object, the assigned one or the component's own, and reads
 * the state back from that same object.
 */
#include "game/residents/activity/TriggerActivator.h"

#include "engine/core/Reflection.h"

namespace game {

static const engine::ComponentRegistration<TriggerActivator> STOREYLINE_UNIQUE_NAME(registration)("TriggerActivator");

engine::GameObject* TriggerActivator::Target() const {
    if (auto* c = collider.Get()) return c;
    return &gameObject();
}

void TriggerActivator::SetActive(bool active) { Target()->SetActive(active); }

bool TriggerActivator::Active() const { return Target()->activeSelf(); }

}  // namespace game
