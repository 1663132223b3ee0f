/*
 * Opens a parking lot once it is bought, runs the states of a bay, and keeps the bay's purchase in
 * the level's record. The states take references they were not given from the bay above them and
 * pass control on with Switch: ControlResidents goes to WaitForResident or WaitingForCharging,
 * WaitingForCharger to Charging, and Charging to CarOutbound. Timed states hold their timer in
 * timer_ and cancel it in Exit. The signals and both views follow the events of the bay's
 * ParkingActivityPoint instead of the states themselves.
 */
#include "game/activities/parking/ParkingSpace.h"

#include "engine/canvas/Graphic.h"
#include "engine/core/Reflection.h"
#include "engine/di/SignalBus.h"
#include "game/abilities/holding/Holder.h"
#include "game/activities/ActivitySignals.h"
#include "game/activities/parking/Charger.h"
#include "game/activities/vehicles/CarRequester.h"
#include "game/construction/flow/LevelArea.h"
#include "game/construction/zones/BuyingZone.h"
#include "game/construction/zones/KeysBuyZoneContainer.h"
#include "game/foundation/levels/LevelInstanceParent.h"
#include "game/foundation/save/SaveTypes.h"
#include "game/foundation/timers/Timers.h"
#include "game/residents/activity/ParkingActivityPoint.h"
#include "game/residents/activity/TriggerActivator.h"

#include <algorithm>

namespace game {

static const engine::ComponentRegistration<ParkingLotZone> STOREYLINE_UNIQUE_NAME(lotRegistration)("ParkingLotZone");
static const engine::ComponentRegistration<ParkingSpace> STOREYLINE_UNIQUE_NAME(spaceRegistration)("ParkingSpace");
static const engine::ComponentRegistration<ParkingSpaceStateMachine> STOREYLINE_UNIQUE_NAME(machineRegistration)("ParkingSpaceStateMachine");
static const engine::ComponentRegistration<WaitingForCar> STOREYLINE_UNIQUE_NAME(waitingForCarRegistration)("WaitingForCar");
static const engine::ComponentRegistration<CarInbound> STOREYLINE_UNIQUE_NAME(carInboundRegistration)("CarInbound");
static const engine::ComponentRegistration<ControlResidents> STOREYLINE_UNIQUE_NAME(controlResidentsRegistration)("ControlResidents");
static const engine::ComponentRegistration<WaitForResident> STOREYLINE_UNIQUE_NAME(waitForResidentRegistration)("WaitForResident");
static const engine::ComponentRegistration<WaitingForCharging> STOREYLINE_UNIQUE_NAME(waitingForChargingRegistration)("WaitingForCharging");
static const engine::ComponentRegistration<CarOutbound> STOREYLINE_UNIQUE_NAME(carOutboundRegistration)("CarOutbound");
static const engine::ComponentRegistration<WaitingForCharger> STOREYLINE_UNIQUE_NAME(waitingForChargerRegistration)("WaitingForCharger");
static const engine::ComponentRegistration<Charging> STOREYLINE_UNIQUE_NAME(chargingRegistration)("Charging");
static const engine::ComponentRegistration<ChargingView> STOREYLINE_UNIQUE_NAME(chargingViewRegistration)("ChargingView");
static const engine::ComponentRegistration<WaitingForChargerView> STOREYLINE_UNIQUE_NAME(waitingViewRegistration)("WaitingForChargerView");
static const engine::ComponentRegistration<ParkingSpaceSaveable> STOREYLINE_UNIQUE_NAME(saveableRegistration)("ParkingSpaceSaveable");
static const SaveTypeRegistration<LevelSaveableState, ParkingSpaceLevelState> STOREYLINE_UNIQUE_NAME(stateType)(
    "Storeyline.ParkingSpaceLevelState, Storeyline");

// --- the lot

void ParkingLotZone::Start() {
    game::BuyingZone* zone = BuyingZone.Get();
    // A lot with no zone has nothing to wait for and opens at once, as does one whose zone is
    // already bought by now.
    if (!zone) return Open();
    if (zone->Bought()) return Open();
    connections_ += zone->BuyEvent.AddListener([this](Player*) { Open(); });
    // A purchase can also come back from a save after this start, and that is announced by
    // BoughtRestored, so both events open the lot. Opening twice only sets it active again.
    connections_ += zone->BoughtRestored.Subscribe([this] { Open(); });
}

void ParkingLotZone::Open() {
    if (auto* lot = Lot.Get()) lot->SetActive(true);
}

// --- the bay

void ParkingSpace::Start() {
    auto* point = activity.Get();
    if (!point) return;
    connections_ += point->ChargingStarted.Subscribe([this] {
        // The bus is optional, and each signal is fired only where it has been declared. The bay
        // passes itself along, so listeners can tell which one started.
        if (!SignalBus) return;
        if (SignalBus->IsDeclared<game::ChargingStarted>()) SignalBus->Fire(game::ChargingStarted{this});
        if (SignalBus->IsDeclared<DropSourceInvoked>()) SignalBus->Fire(DropSourceInvoked{this});
    });
    connections_ += point->ChargingFinished.Subscribe([this] {
        if (SignalBus && SignalBus->IsDeclared<game::ChargingFinished>()) SignalBus->Fire(game::ChargingFinished{this});
    });
}

// --- states

ParkingActivityPoint* BayPoint(const engine::Component& state) {
    // A point found among the state's own parents wins; the one named by the bay is the fallback.
    // The result is null when neither exists, so callers check before using it.
    if (auto* point = state.gameObject().GetComponentInParent<ParkingActivityPoint>(true)) return point;
    auto* space = state.gameObject().GetComponentInParent<ParkingSpace>(true);
    return space ? space->activity.Get() : nullptr;
}

void ParkingSpaceState::FindReferences() {
    TypedState::FindReferences();
    machine_ = stateMachine;
}

void WaitingForCar::FindReferences() {
    WaitForCarState::FindReferences();
    // A trigger set on the state itself is kept; the bay's is taken only when there is none.
    if (!trigger)
        if (auto* space = gameObject().GetComponentInParent<ParkingSpace>(true)) trigger = space->TriggerActivator;
}

void WaitingForCar::Enter() {
    // The trigger goes off before the wait begins. WaitingForCharger turns it on again, so it does
    // not stay on from an earlier round.
    if (auto* t = trigger.Get()) t->SetActive(false);
    WaitForCarState::Enter();
}

void ControlResidents::FindReferences() {
    ParkingSpaceState::FindReferences();
    if (!activity) activity = BayPoint(*this);
}

// Charging is allowed on both paths, before the choice is made. If no resident is needed the state
// switches at once and timer_ stays empty, which Exit allows for.
void ControlResidents::Enter() {
    if (auto* point = activity.Get()) point->AllowCharging();
    if (!needWaitResident) return Switch<WaitingForCharging>();
    timer_ = Timers::Timer(
        std::max(residentReturnDelay, 0.0f),
        [this] {
            // The resident is requested before the switch, so the request is already made when
            // WaitForResident is entered.
            if (auto* point = activity.Get()) point->RequestResident();
            Switch<WaitForResident>();
        },
        {}, false, false, this);
}

// Cancelling here keeps the delayed request and switch from running once the state has been left.
void ControlResidents::Exit() {
    if (timer_) timer_->Cancel();
    timer_.reset();
}

void WaitingForCharger::FindReferences() {
    ParkingSpaceState::FindReferences();
    if (auto* space = gameObject().GetComponentInParent<ParkingSpace>(true)) {
        if (!chargerHolder) chargerHolder = space->ChargerHolder;
        if (!trigger) trigger = space->TriggerActivator;
    }
}

// The hold is listened for before the trigger is switched on, so one that follows from the trigger
// straight away is still heard. Without a holder the trigger still comes on, but nothing here
// leads to Charging.
void WaitingForCharger::Enter() {
    if (auto* holder = chargerHolder.Get())
        listening_ = holder->HoldStarted.Subscribe([this] {
            listening_.Disconnect();
            Switch<Charging>();
            // The trigger is needed only until a charger is held, so it goes off with the switch.
            if (auto* t = trigger.Get()) t->SetActive(false);
        });
    if (auto* t = trigger.Get()) t->SetActive(true);
}

void Charging::FindReferences() {
    ParkingSpaceState::FindReferences();
    if (!chargerHolder)
        if (auto* space = gameObject().GetComponentInParent<ParkingSpace>(true)) chargerHolder = space->ChargerHolder;
}

void Charging::Enter() {
    timer_ = Timers::Timer(
        std::max(chargeDuration, 0.01f),
        [this] {
            // The plug goes back before ChargingFinished is raised and the car is sent off, so
            // listeners to that event and the next state run after the return call.
            if (auto* holder = chargerHolder.Get()) holder->ReturnHoldable();
            ChargingFinished.Invoke();
            Switch<CarOutbound>();
        },
        [this](float) { OnProcessUpdated.Invoke(timer_ ? timer_->RatioComplete() : 1.0f); }, false, false, this);
}

// Leaving early drops the timer along with its completion step, so the plug is not returned and no
// finish is announced from a state that has ended.
void Charging::Exit() {
    if (timer_) timer_->Cancel();
    timer_.reset();
}

// --- views

void ChargingView::Start() {
    if (auto* c = canvas.Get()) c->SetActive(false);
    auto* point = activity.Get();
    if (!point) return;
    connections_ += point->ChargeUpdated.Subscribe([this](float ratio) {
        // The fill is set before the canvas is shown, so the bar does not appear with the amount
        // left from the last charge. Later updates find the canvas active and only change the
        // fill.
        if (auto* i = image.Get()) i->SetFillAmount(ratio);
        if (auto* c = canvas.Get(); c && !c->activeSelf()) c->SetActive(true);
    });
    connections_ += point->ChargingFinished.Subscribe([this] {
        if (auto* c = canvas.Get()) c->SetActive(false);
    });
}

void WaitingForChargerView::Start() {
    if (auto* c = canvas.Get()) c->SetActive(false);
    auto* point = activity.Get();
    if (!point) return;
    // The prompt stays up from ChargingAllowed until ChargingStarted, and the canvas is hidden at
    // the start so that it does not show before the first of these.
    connections_ += point->ChargingAllowed.Subscribe([this] {
        if (auto* c = canvas.Get()) c->SetActive(true);
    });
    connections_ += point->ChargingStarted.Subscribe([this] {
        if (auto* c = canvas.Get()) c->SetActive(false);
    });
}

// --- purchase

BuyingZone* ParkingSpaceSaveable::Zone() const {
    auto* pair = keyBuyZoneContainer.Get();
    return pair ? pair->BuyZone.Get() : nullptr;
}

// The purchase listener is connected again on each enable, because OnDisable drops it. The setup
// is different: it runs once, and until then a new enable restarts its delay.
void ParkingSpaceSaveable::OnEnable() {
    if (BuyingZone* zone = Zone())
        buy_ = zone->BuyEvent.AddListener([this](Player*) {
            if (!state_) state_.emplace();
            state_->Bought = true;
            // The money is already out of the wallet: the purchase is written in the same frame.
            ScheduleSave();
        });
    if (initialized_) return;
    if (delay_) delay_->Cancel();
    // Initialize reads state_ only when the 0.1 delay ends, so a record stored in the meantime is
    // the one applied.
    delay_ = Timers::Timer(0.1f, [this] { Initialize(); }, {}, false, false, this);
}

void ParkingSpaceSaveable::OnDisable() { buy_.Disconnect(); }

void ParkingSpaceSaveable::OnDestroy() {
    buy_.Disconnect();
    // The timer calls back on this object, so it must not outlive it.
    if (delay_) delay_->Cancel();
}

void ParkingSpaceSaveable::Initialize() {
    if (initialized_) return;
    initialized_ = true;
    if (!state_) state_.emplace();
    auto* pair = keyBuyZoneContainer.Get();
    // Either the record or the authored flag makes the bay bought. If neither does, the bay is
    // hidden and its zone is offered.
    if (!state_->Bought && !boughtOnInitialization) {
        if (auto* space = parkingSpace.Get()) space->gameObject().SetActive(false);
        if (pair) pair->gameObject().SetActive(true);
        return;
    }
    if (pair) pair->gameObject().SetActive(false);
    // The player stays null if no level area is found, so listeners to the replayed purchase may
    // be given null.
    Player* player = nullptr;
    if (auto* area = CurrentLevelArea(LevelParent)) player = area->Player.Get();
    if (BuyingZone* zone = Zone()) {
        // A bought bay comes up by replaying the purchase, so everything that listens to BuyEvent
        // reacts as it did the first time. While this component is enabled its own listener hears
        // it too, which marks a bay bought by the authored flag as Bought in the record.
        zone->BuyEvent.Invoke(player);
    } else if (auto* space = parkingSpace.Get()) {
        // Without a zone to replay, the bay itself comes up.
        space->gameObject().SetActive(true);
        state_->Bought = true;
        ScheduleSave();
    }
}

// The record is kept current by the purchase handlers, so it is returned as it stands; with no
// record yet, a default one is made.
ParkingSpaceLevelState ParkingSpaceSaveable::Serialize() {
    if (!state_) state_.emplace();
    return *state_;
}

}  // namespace game
