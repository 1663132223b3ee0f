/*
 * Forwards the OnSectionCompleted event of the UnitBuilding on the same object to the signal bus,
 * wrapped as a PlayerCompletedSection. The connection made in Awake lasts until OnDestroy.
 */
#include "game/tracking/PlayerSectionCompletingTracker.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/di/SignalBus.h"
#include "game/construction/sections/ISection.h"
#include "game/abilities/building/UnitBuilding.h"
#include "game/unit/player/PlayerSignals.h"

namespace game {

static const engine::ComponentRegistration<PlayerSectionCompletingTracker> STOREYLINE_UNIQUE_NAME(registration)(
    "PlayerSectionCompletingTracker");

void PlayerSectionCompletingTracker::Awake() {
    auto* building = gameObject().GetComponent<UnitBuilding>();
    // Without a UnitBuilding or an injected bus nothing is subscribed, so the handler below can
    // use SignalBus_ without checking it.
    if (!building || !SignalBus_) return;
    completed_ = building->OnSectionCompleted.Subscribe(
        [this](ISection& section) { SignalBus_->Fire(PlayerCompletedSection::Of(section)); });
}

void PlayerSectionCompletingTracker::OnDestroy() { completed_.Disconnect(); }

}  // namespace game
