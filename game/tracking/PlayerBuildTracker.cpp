/*
 * Turns the OnBuild event of the UnitBuilding on the same object into a PlayerBuild signal on the
 * bus.
 */
#include "game/tracking/PlayerBuildTracker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/di/SignalBus.h"
#include "game/abilities/building/UnitBuilding.h"
#include "game/unit/player/PlayerSignals.h"

namespace game {

static const engine::ComponentRegistration<PlayerBuildTracker> STOREYLINE_UNIQUE_NAME(registration)("PlayerBuildTracker");

void PlayerBuildTracker::Awake() {
    auto* building = gameObject().GetComponent<UnitBuilding>();
    if (!building || !SignalBus_) return;
    // The signal carries the section's address, not a copy. The handler captures this, so
    // OnDestroy disconnects it.
    built_ = building->OnBuild.Subscribe([this](ISection& section, Segment* segment) {
        SignalBus_->Fire(PlayerBuild{&section, segment});
    });
}

void PlayerBuildTracker::OnDestroy() { built_.Disconnect(); }

}  // namespace game
