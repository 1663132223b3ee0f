/*
 * Ties a trigger's events to a set of sliding doors: Start finds the trigger and subscribes, then
 * an entry runs Open and an exit runs Close.
 */
#include "game/construction/props/DoorOpener.h"

#include "engine/core/Log.h"
#include "engine/core/Reflection.h"

namespace game {

static const engine::ComponentRegistration<DoorOpener> STOREYLINE_UNIQUE_NAME(registration)("DoorOpener");

void DoorOpener::Start() {
    UnitDoorOpeningCollisionTrigger* trigger = collisionTrigger.Get();
    // The assigned trigger wins; one on this object is only the fallback.
    if (!trigger) trigger = gameObject().GetComponent<UnitDoorOpeningCollisionTrigger>();
    if (!trigger) {
        engine::Log::Error("{0} has no door-opening trigger; its doors stay shut", gameObject().name());
        return;
    }
    // The handlers capture this, so the connections are kept for OnDestroy to clear.
    connections_ += trigger->OnEnter.Subscribe([this](UnitDoorOpening&) { Open(); });
    connections_ += trigger->OnExit.Subscribe([this](UnitDoorOpening&) { Close(); });
}

void DoorOpener::Open() {
    for (auto& object : disableOnOpen)
        if (object) object->SetActive(false);
    for (auto& door : doors)
        if (door) door->Open();
}

void DoorOpener::Close() {
    for (auto& door : doors)
        if (door) door->Close();
}

}  // namespace game
