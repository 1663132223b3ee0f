/*
 * Keeps a vehicle's sale and use in one optional state and acts on it after a load. Start
 * subscribes to the zone and the exit, whose events update that state, schedule a save or both;
 * Serialize adds the zone's current progress to what it returns. Deserialize stores the loaded
 * state, and Initialize picks from its flags whether to hide the vehicle, refund it, resume
 * payment or top it up. Apart from the refund, the zone work chosen on load runs in delayed calls.
 */
#include "game/activities/vehicles/VehicleInitializer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/di/SignalBus.h"
#include "engine/tween/Tweens.h"
#include "game/activities/ActivitySignals.h"
#include "game/activities/vehicles/Vehicle.h"
#include "game/activities/vehicles/VehicleDriving.h"
#include "game/construction/zones/BuyingZone.h"
#include "game/foundation/save/SaveTypes.h"

namespace game {

static const engine::ComponentRegistration<VehicleInitializer> STOREYLINE_UNIQUE_NAME(registration)("VehicleInitializer");
static const engine::ComponentRegistration<TilePlacerObsarvable> STOREYLINE_UNIQUE_NAME(tilePlacer)("TilePlacerObsarvable");
static const SaveTypeRegistration<LevelSaveableState, VehicleState> STOREYLINE_UNIQUE_NAME(stateType)("Storeyline.VehicleState, Storeyline");

void VehicleInitializer::Start() {
    OnStart.Invoke();
    if (auto* out = getOutOfVehicle.Get())
        connections_ += out->Used.Subscribe([this] {
            if (!state) state.emplace();
            state->VehicleUsed = true;
            ScheduleSave();
        });
    if (auto* zone = buyingZone.Get()) {
        connections_ += zone->BuyEvent.AddListener([this](Player*) { Purchase(); });
        connections_ += zone->BuyerExit.Subscribe([this] { ScheduleSave(); });
        connections_ += zone->MoneyReturned.Subscribe([this] { ScheduleSave(); });
        connections_ += zone->LockStatusChanged.Subscribe([this](bool unlocked) {
            if (unlocked && shouldGiveMissingMoney) GiveMissingMoney();
        });
    }
    // A state that Deserialize has already put in place is kept; without one the vehicle starts as
    // neither bought nor used.
    if (!state) state.emplace();
}

void VehicleInitializer::OnDestroy() {
    connections_.Clear();
    // The load work must not outlive the vehicle it was for.
    for (auto& t : delayed_) t.Kill();
    delayed_.clear();
}

void VehicleInitializer::Purchase() {
    OnBought.Invoke();
    if (!state) state.emplace();
    state->Bought = true;
    // Saved at once: a purchase lost to a quit would take the money without the vehicle.
    ScheduleSave();
    if (signalBus_ && signalBus_->IsDeclared<VehicleBought>()) signalBus_->Fire(VehicleBought{vehicle.Get()});
}

VehicleState VehicleInitializer::Serialize() {
    if (!state) state.emplace();
    BuyingZoneState zoneState;
    // Only the BuyZoneData part is copied from the zone; anything BuyingZoneState adds keeps its
    // default, and with no zone so does the rest.
    if (auto* zone = buyingZone.Get()) static_cast<BuyZoneData&>(zoneState) = zone->Progress();
    state->BuyingZone = zoneState;
    return *state;
}

void VehicleInitializer::Deserialize(const VehicleState& loaded) {
    state = loaded;
    Initialize();
}

void VehicleInitializer::Initialize() {
    if (!state) return;
    VehicleState& s = *state;
    if (s.Bought && s.VehicleUsed) {
        ShowUsed();
    } else if (s.Bought) {
        // Bought but never driven: the money comes back and the vehicle is for sale again.
        if (auto* zone = buyingZone.Get()) zone->ReturnMoney();
        // Cleared so that the same purchase isn't refunded again from this state.
        s.Bought = false;
    } else if (s.BuyingZone.TicksCount > 0 && s.BuyingZone.DurationRemaining > 0 && s.BuyingZone.PriceRemaining > 0) {
        // All three figures must be above 0 to get here: 3 ticks with a remaining price of 0 goes
        // on to the later branches. The resume is due at 0.15 s and the top-up at 0.2 s, so the
        // zone has its progress back before money is given.
        Later(kResumeDelay, &VehicleInitializer::ResumeBuyZone);
        if (shouldGiveMissingMoney) Later(kGiveMissingMoneyDelay, &VehicleInitializer::GiveMissingMoney);
    } else if (s.VehicleUsed) {
        // Used without a recorded purchase still counts as used.
        ShowUsed();
    } else if (shouldGiveMissingMoney) {
        Later(kGiveMissingMoneyDelay, &VehicleInitializer::GiveMissingMoney);
    }
}

void VehicleInitializer::ShowUsed() {
    for (auto& object : carRelated)
        if (auto* o = object.Get()) o->SetActive(false);
    OnInitializedFromSave.Invoke();
}

void VehicleInitializer::ResumeBuyZone() {
    auto* zone = buyingZone.Get();
    if (!zone || !state) return;
    const BuyingZoneState& z = state->BuyingZone;
    zone->ResumeFrom(z.PriceRemaining, z.DurationRemaining, z.TicksCount);
}

void VehicleInitializer::GiveMissingMoney() {
    if (auto* zone = buyingZone.Get()) zone->GiveMissingMoney();
}

void VehicleInitializer::Later(float delay, void (VehicleInitializer::*call)()) {
    // Calls no longer active are dropped here, so the list doesn't grow with each new one.
    std::erase_if(delayed_, [](const engine::Tween& t) { return !t.IsActive(); });
    delayed_.push_back(engine::Tweens::DelayedCall(delay, [this, call] { (this->*call)(); }, true, *this));
}

void TilePlacerObsarvable::Awake() {
    if (auto* initializer = vehicleInitializer.Get()) {
        connections_ += initializer->OnStart.Subscribe([this] { ExecuteTask.Invoke(); });
        connections_ += initializer->OnBought.Subscribe([this] { FinishTask.Invoke(); });
    }
}

}  // namespace game
