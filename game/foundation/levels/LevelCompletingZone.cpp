/*
 * Reports, once per zone, that the player has reached the level's end. A trigger contact is
 * filtered by tag, then PlayerEntered fires the completing signals and invokes FinishTask, which
 * runs even without a signal bus.
 */
#include "game/foundation/levels/LevelCompletingZone.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/physics/Collider.h"
#include "game/foundation/levels/LevelSignals.h"

namespace game {

static const engine::ComponentRegistration<LevelCompletingZone> registration("LevelCompletingZone");

void LevelCompletingZone::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().tag() == PlayerTag) PlayerEntered();
}

void LevelCompletingZone::PlayerEntered() {
    if (playerEntered_) return;
    // Set before anything is fired, so a listener that leads back here cannot complete the level
    // twice.
    playerEntered_ = true;
    if (signalBus_) {
        if (signalBus_->IsDeclared<LevelCompleting>() || signalBus_->IsDeclared<ILevelEnding>())
            signalBus_->FireThroughInterfaces<LevelCompleting>();
        LevelCompletingZoneUpdated updated{&gameObject()};
        if (signalBus_->IsDeclared<LevelCompletingZoneUpdated>()) signalBus_->Fire(updated);
    }
    FinishTask.Invoke();
}

}  // namespace game
