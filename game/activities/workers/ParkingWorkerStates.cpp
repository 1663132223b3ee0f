/*
 * Sends the parking bot round a loop: wait for a car that needs charging, walk to a free plug,
 * walk to the waiting bay, then wait again. The two walking states move on when the bot arrives
 * and never check that a plug was really taken or placed. WaitForCars makes up for that by looking
 * at what the bot holds each time it decides.
 */
#include "game/activities/workers/ParkingWorkerStates.h"

#include "engine/core/Reflection.h"
#include "game/abilities/holding/Holder.h"
#include "game/activities/parking/Charger.h"
#include "game/activities/parking/ParkingSpace.h"
#include "game/activities/parking/Plug.h"
#include "game/residents/activity/TriggerActivator.h"
#include "game/residents/bots/BotMovementControl.h"

namespace game::Parkinger {

static const engine::ComponentRegistration<WaitForCars> STOREYLINE_UNIQUE_NAME(waitRegistration)("Parkinger.WaitForCars");
static const engine::ComponentRegistration<PickUpPlug> STOREYLINE_UNIQUE_NAME(pickUpRegistration)("Parkinger.PickUpPlug");
static const engine::ComponentRegistration<PutPlug> STOREYLINE_UNIQUE_NAME(putRegistration)("Parkinger.PutPlug");

namespace {
constexpr float kParkingPollSeconds = 0.1f;
}  // namespace

ParkingSpace* FirstWaitingSpace(const std::vector<engine::Ref<ParkingSpace>>& spaces) {
    for (const auto& space : spaces)
        // A bay without its plug holder has nowhere to put a plug; it never counts as waiting.
        if (space && space->ChargerHolder && space->TriggerActivator && space->TriggerActivator->Active())
            return space.Get();
    return nullptr;
}

// Without a charger there is no free plug, which keeps an empty-handed bot waiting.
Plug* FirstFreePlug(const Charger* charger) {
    if (!charger) return nullptr;
    for (const auto& plug : charger->Plugs)
        if (plug && !plug->Occupied()) return plug.Get();
    return nullptr;
}

bool WaitForCars::CarryingPlug() const { return unitHolder && unitHolder->Holding(); }

void WaitForCars::Enter() {
    if (botPlace) WalkTo(&botPlace->transform());
    // A free plug matters only to empty hands. With a car waiting and no plug free, a bot already
    // carrying one still goes to PutPlug, while an empty-handed one stays.
    if (HaveCarsToCharge() && HaveFreePlugs() && !CarryingPlug()) {
        stateMachine->Enter<PickUpPlug>();
        return;
    }
    if (HaveCarsToCharge() && CarryingPlug()) {
        stateMachine->Enter<PutPlug>();
        return;
    }
    Run(WaitForNotChargedCars());
}

engine::Routine WaitForCars::WaitForNotChargedCars() {
    for (;;) {
        co_await engine::WaitForSeconds{kParkingPollSeconds};
        if (!HaveCarsToCharge()) continue;
        if (CarryingPlug()) {
            stateMachine->Enter<PutPlug>();
            co_return;
        }
        if (HaveFreePlugs()) {
            stateMachine->Enter<PickUpPlug>();
            co_return;
        }
    }
}

void PickUpPlug::Enter() {
    auto* control = botMovementControl.Get();
    if (!control) return;
    Plug* plug = FirstFreePlug(charger.Get());
    if (!plug) {
        stateMachine->Enter<WaitForCars>();
        return;
    }
    // Subscribed only once a plug is found, and before the walk is ordered, so that even an
    // immediate arrival is heard.
    arrived_ = control->OnReachedDestination.Subscribe([this] { OnReachedCharger(); });
    control->SetDestination(plug->transform().position());
}

void PickUpPlug::OnReachedCharger() {
    // PutPlug walks with the same control; a handler still connected would fire on that arrival
    // too.
    arrived_.Disconnect();
    stateMachine->Enter<PutPlug>();
}

void PutPlug::Enter() {
    auto* control = botMovementControl.Get();
    if (!control) return;
    ParkingSpace* space = FirstWaitingSpace(parkingSpaces);
    // The car may have gone during the walk. The bot then waits with the plug in hand, and
    // WaitForCars sends it here again for the next car.
    if (!space) {
        stateMachine->Enter<WaitForCars>();
        return;
    }
    arrived_ = control->OnReachedDestination.Subscribe([this] { OnReachedParkingSpace(); });
    control->SetDestination(space->ChargerHolder->HoldPoint().position());
}

void PutPlug::OnReachedParkingSpace() {
    arrived_.Disconnect();
    // If the plug is still in hand and a bay still waits, WaitForCars returns the bot to PutPlug
    // for another try.
    stateMachine->Enter<WaitForCars>();
}

}  // namespace game::Parkinger
