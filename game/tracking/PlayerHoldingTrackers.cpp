/*
 * Four trackers that turn what the player holds, drops or catches into signals on the bus. Each
 * finds its event source in Awake and subscribes to it, or stays idle when the source or the bus
 * is missing. Those that watch held objects use Carried to tell one kind from another, so other
 * objects fire nothing.
 */
#include "game/tracking/PlayerHoldingTrackers.h"

#include "engine/core/Reflection.h"
#include "engine/di/SignalBus.h"
#include "game/activities/garbage/GarbageBag.h"
#include "game/activities/golf/VacuumCleaner.h"
#include "game/activities/parking/Plug.h"
#include "game/activities/trash/TrashCleanUp.h"
#include "game/abilities/holding/HoldableZones.h"
#include "game/abilities/holding/Holder.h"
#include "game/unit/player/PlayerSignals.h"
#include "game/tracking/Carried.h"

namespace game {

static const engine::ComponentRegistration<PlayerChargingTracker> STOREYLINE_UNIQUE_NAME(chargingRegistration)("PlayerChargingTracker");
static const engine::ComponentRegistration<PlayerVacuumCleaningTracker> STOREYLINE_UNIQUE_NAME(vacuumRegistration)(
    "PlayerVacuumCleaningTracker");
static const engine::ComponentRegistration<PlayerGarbageTracker> STOREYLINE_UNIQUE_NAME(garbageRegistration)("PlayerGarbageTracker");
static const engine::ComponentRegistration<PlayerTrashTracker> STOREYLINE_UNIQUE_NAME(trashRegistration)("PlayerTrashTracker");

void PlayerChargingTracker::Awake() {
    auto* holder = gameObject().GetComponent<Holder>();
    if (!holder || !SignalBus_) return;
    // The holder still holds the object when either event goes out, so both look at what it carries.
    connections_ += holder->HoldStarted.Subscribe([this, holder] {
        if (Carried<Plug>(holder->CurrentHoldable())) SignalBus_->Fire<PlayerTakePlugCar>();
    });
    // The charged signal rests only on a plug's hold ending; no car is checked here.
    connections_ += holder->HoldFinished.Subscribe([this, holder] {
        if (Carried<Plug>(holder->CurrentHoldable())) SignalBus_->Fire<PlayerChargedCar>();
    });
}

void PlayerVacuumCleaningTracker::Awake() {
    auto* holder = gameObject().GetComponent<Holder>();
    if (!holder || !SignalBus_) return;
    // The ball event belongs to the cleaner, not the holder, so the subscription is made anew for
    // each hold and lasts only as long as it.
    connections_ += holder->HoldStarted.Subscribe([this, holder] {
        // Dropped before the check, so taking up something that is no cleaner leaves no link to
        // the previous one.
        vacuumed_.Disconnect();
        if (auto* cleaner = Carried<VacuumCleaner>(holder->CurrentHoldable()))
            vacuumed_ = cleaner->VacuumedBall.Subscribe([this] { SignalBus_->Fire<PlayerVacuumedBall>(); });
    });
    connections_ += holder->HoldFinished.Subscribe([this] { vacuumed_.Disconnect(); });
}

void PlayerGarbageTracker::Awake() {
    auto* spreader = gameObject().GetComponent<MultiHoldablesSpreader>();
    if (!spreader || !SignalBus_) return;
    // The spreader's event names the object that was let go, so there is no current holdable to
    // ask for.
    finished_ = spreader->HoldFinished.Subscribe([this](Holdable& holdable) {
        if (Carried<GarbageBag>(&holdable)) SignalBus_->Fire<PlayerDroppedGarbageBag>();
    });
}

void PlayerTrashTracker::Awake() {
    auto* catcher = gameObject().GetComponent<TrashCatcher>();
    // A catcher on the object itself comes first; the children are searched only when it has none.
    if (!catcher) catcher = gameObject().GetComponentInChildren<TrashCatcher>(true);
    if (!catcher || !SignalBus_) return;
    taken_ = catcher->OnTakeTrash.Subscribe([this] { SignalBus_->Fire<PlayerTakeOutTrash>(); });
}

}  // namespace game
