/*
 * Passes a collision trigger's enter and exit events for the player on to an activity zone, from
 * Start until the component is destroyed.
 */
#include "game/tracking/PlayerActivityZoneTracker.h"

#include "engine/core/Reflection.h"
#include "game/residents/activity/ActivityZone.h"
#include "game/unit/triggers/PlayerCollisionTrigger.h"

namespace game {

static const engine::ComponentRegistration<PlayerActivityZoneTracker> STOREYLINE_UNIQUE_NAME(registration)("PlayerActivityZoneTracker");

void PlayerActivityZoneTracker::Start() {
    auto* trigger = playerCollisionTrigger.Get();
    if (!trigger) return;
    // The zone is looked up at each event, so one that is missing just skips that event.
    connections_ += trigger->OnEnter.Subscribe([this](Player& player) {
        if (auto* zone = activityZone.Get()) zone->OnPlayerEnter(player);
    });
    connections_ += trigger->OnExit.Subscribe([this](Player& player) {
        if (auto* zone = activityZone.Get()) zone->OnPlayerExit(player);
    });
}

}  // namespace game
