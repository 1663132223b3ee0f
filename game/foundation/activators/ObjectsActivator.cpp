/*
 * Switches the listed objects and raises a code event, then its content-wired counterpart. Empty
 * references are skipped. The current state is not checked, so a repeated call raises the events
 * again.
 */
#include "game/foundation/activators/ObjectsActivator.h"

#include "engine/core/Reflection.h"

namespace game {

static const engine::ComponentRegistration<ObjectsActivator> STOREYLINE_UNIQUE_NAME(registration)("ObjectsActivator");

void ObjectsActivator::Activate() {
    for (auto& object : objectList)
        if (object) object->SetActive(true);
    OnActivate.Invoke();
    OnActivateEvent.Invoke();
}

void ObjectsActivator::DeActivate() {
    OnDeActivate.Invoke();
    OnDeactivateEvent.Invoke();
    for (auto& object : objectList)
        if (object) object->SetActive(false);
}

}  // namespace game
