#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/residents/activity/AActivityPoint.h"

#include <memory>

namespace game {

class Holder;
class Timer;
class TriggerActivator;

// The bay's point: it calls a resident only when the bay's car asks for one, lets a plug into the car's
// hold point, runs the charge and tells the car, the views and the resident how far it is.
class ParkingActivityPoint : public AActivityPoint {
public:
    template <class R>
    static void Reflect(R& r) {
        AActivityPoint::Reflect(r);
        r.Field("chargerHolder", &ParkingActivityPoint::chargerHolder)
            .Field("trigger", &ParkingActivityPoint::trigger)
            .Field("chargeDuration", &ParkingActivityPoint::chargeDuration);
        r.Method("RequestResident", &ParkingActivityPoint::RequestResident)
            .Method("AllowCharging", &ParkingActivityPoint::AllowCharging);
    }

    engine::Ref<Holder> chargerHolder;
    engine::Ref<TriggerActivator> trigger;
    float chargeDuration = 10;

    // The charge's completed share, at least 1 once it completed; 0 without a charge.
    float Charge() const;
    bool IsResidentInCar() const { return residentInCar_; }
    bool Charging() const;

    void RequestResident();
    void NotifyResidentInCar();
    // Opens the plug trigger and waits for the plug to reach the car's hold point.
    void AllowCharging();

    engine::Event<float> ChargeUpdated;
    engine::Event<> ResidentInCar;
    engine::Event<> ChargingAllowed;
    engine::Event<> ChargingStarted;
    engine::Event<> ChargingFinished;

    void OnDestroy() override;

protected:
    bool requestActive() const override { return requestActive_; }

private:
    void OnPlugIn();

    bool requestActive_ = false;
    bool residentInCar_ = false;
    std::shared_ptr<Timer> timer_;
    engine::Connection holdStarted_;
};

}  // namespace game
