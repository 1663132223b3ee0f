/*
 * Two small relays that put tool events on the signal bus: a lift by the SwimmingCirclesLifter and
 * a cut by the LawnMowerSaw, each found on the tracker's own object in Awake.
 */
#include "game/tracking/PlayerToolTrackers.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/di/SignalBus.h"
#include "game/unit/player/PlayerSignals.h"
#include "game/abilities/tools/UnitLawnMower.h"
#include "game/abilities/tools/UnitPusher.h"

namespace game {

static const engine::ComponentRegistration<PlayerCollectedSwimmingCircleTracker> STOREYLINE_UNIQUE_NAME(swimmingRegistration)(
    "PlayerCollectedSwimmingCircleTracker");
static const engine::ComponentRegistration<PlayerMowingTracker> STOREYLINE_UNIQUE_NAME(mowingRegistration)("PlayerMowingTracker");

void PlayerCollectedSwimmingCircleTracker::Awake() {
    auto* lifter = gameObject().GetComponent<SwimmingCirclesLifter>();
    // A tracker on an object without the tool does nothing; the same holds when no bus was
    // injected.
    if (!lifter || !SignalBus_) return;
    lifted_ = lifter->OnLifted.Subscribe([this] { SignalBus_->Fire<PlayerCollectedSwimmingCircle>(); });
}

void PlayerMowingTracker::Awake() {
    auto* saw = gameObject().GetComponent<LawnMowerSaw>();
    if (!saw || !SignalBus_) return;
    // One signal goes out for each OnCut, so several cuts into the same bush count separately.
    cut_ = saw->OnCut.Subscribe([this] { SignalBus_->Fire<PlayerStarCutBush>(); });
}

}  // namespace game
