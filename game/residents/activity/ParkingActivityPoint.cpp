/*
 * Takes a parking bay through one charge and reports each stage by an event. RequestResident asks
 * for a driver, NotifyResidentInCar ends that wish, AllowCharging opens the trigger and waits for
 * the charger to be held, and OnPlugIn starts the timer. The timer is the only record of the
 * charge, so Charge and Charging read it directly.
 */
#include "game/residents/activity/ParkingActivityPoint.h"

#include "engine/core/Reflection.h"
#include "game/abilities/holding/Holder.h"
#include "game/foundation/timers/Timers.h"
#include "game/residents/activity/TriggerActivator.h"

#include <algorithm>

namespace game {

static const engine::ComponentRegistration<ParkingActivityPoint> STOREYLINE_UNIQUE_NAME(registration)("ParkingActivityPoint");

float ParkingActivityPoint::Charge() const {
    if (!timer_) return 0;
    // A completed charge reads at least 1, whatever ratio the timer gives.
    if (timer_->Completed) return std::max(1.0f, timer_->RatioComplete());
    return timer_->Duration > 0 ? timer_->RatioComplete() : 0.0f;
}

bool ParkingActivityPoint::Charging() const { return timer_ && !timer_->Done(); }

void ParkingActivityPoint::RequestResident() {
    requestActive_ = true;
    residentInCar_ = false;
}

void ParkingActivityPoint::NotifyResidentInCar() {
    // The last charge is dropped before the event, so listeners see Charge at 0.
    if (timer_) timer_->Cancel();
    timer_.reset();
    residentInCar_ = true;
    requestActive_ = false;
    ResidentInCar.Invoke();
}

void ParkingActivityPoint::AllowCharging() {
    if (auto* t = trigger.Get()) t->SetActive(true);
    if (auto* holder = chargerHolder.Get()) holdStarted_ = holder->HoldStarted.Subscribe([this] { OnPlugIn(); });
    ChargingAllowed.Invoke();
}

void ParkingActivityPoint::OnPlugIn() {
    // One plug-in per AllowCharging: holding the charger again does not restart the timer.
    holdStarted_.Disconnect();
    if (auto* t = trigger.Get()) t->SetActive(false);
    ChargingStarted.Invoke();
    if (timer_) timer_->Cancel();
    // Owned by the point, so a bay removed mid-charge takes its timer with it.
    timer_ = Timers::Timer(
        std::max(chargeDuration, 0.01f),
        [this] {
            // The charger is returned before listeners hear that charging has finished.
            if (auto* holder = chargerHolder.Get()) holder->ReturnHoldable();
            ChargingFinished.Invoke();
        },
        [this](float) { ChargeUpdated.Invoke(timer_ ? timer_->RatioComplete() : 1.0f); }, false, false, this);
}

void ParkingActivityPoint::OnDestroy() {
    holdStarted_.Disconnect();
    if (timer_) timer_->Cancel();
    timer_.reset();
}

}  // namespace game
