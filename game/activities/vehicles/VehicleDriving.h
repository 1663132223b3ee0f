#pragma once

#include "engine/core/Component.h"
#include "engine/core/EditorEvent.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "game/foundation/tasks/ITaskExecutorObservable.h"

namespace engine::di {
class SignalBus;
}

namespace game {

class IComponentsFactory;
class Player;
class PlayerCollisionTrigger;
class Vehicle;

// The shrink a used vehicle leaves the site with.
class VehicleAnimation : public engine::Component {
public:
    engine::Vector3 targetScale{0.1f, 0.1f, 0.1f};
    float scaleDownDuration = 0.5f;
    engine::Ease scaleDownEase = engine::Ease::InBack;

    engine::Tween ScaleDown(engine::Transform& target);

    template <class R>
    static void Reflect(R& r) {
        r.Field("targetScale", &VehicleAnimation::targetScale)
            .Field("scaleDownDuration", &VehicleAnimation::scaleDownDuration)
            .Field("scaleDownEase", &VehicleAnimation::scaleDownEase);
    }
};

// The vehicle's entry: the builder walking in disappears into the cabin and the joystick drives the
// vehicle from then on.
class GetIntoVehicle : public engine::Component {
public:
    IComponentsFactory* ComponentsFactory = nullptr;
    engine::EditorEvent OnUsed;
    engine::Event<> PlayerEnter;
    engine::Ref<PlayerCollisionTrigger> collisionTrigger;
    engine::Ref<Vehicle> vehicle;

    void PutDriver(Player& player);

    void Awake() override;
    void OnDestroy() override { connections_.Clear(); }

    template <class R>
    static void Reflect(R& r) {
        r.Field("OnUsed", &GetIntoVehicle::OnUsed)
            .Field("collisionTrigger", &GetIntoVehicle::collisionTrigger)
            .Field("vehicle", &GetIntoVehicle::vehicle)
            .Inject(&GetIntoVehicle::ComponentsFactory);
    }

private:
    engine::Connections connections_;
};

// Raises the entry's step on every builder getting in, while it is enabled.
class GetIntoVehicleObservable : public engine::Component, public ITaskExecutorObservable {
public:
    engine::Ref<GetIntoVehicle> entry;

    void OnEnable() override;
    void OnDisable() override { connection_.Disconnect(); }

    template <class R>
    static void Reflect(R& r) {
        r.Field("entry", &GetIntoVehicleObservable::entry);
    }

private:
    engine::Connection connection_;
};

// Lets the builder out once a stage of the vehicle's own kind completes; the vehicle then shrinks away.
class GetOutOfVehicle : public engine::Component {
public:
    engine::di::SignalBus* SignalBus = nullptr;
    engine::EditorEvent UsedEvent;
    engine::Event<> Used;
    engine::Ref<Vehicle> vehicle;
    engine::Ref<VehicleAnimation> vehicleAnimation;

    void RemoveDriver();

    void Start() override;
    void OnDestroy() override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("UsedEvent", &GetOutOfVehicle::UsedEvent)
            .Field("vehicle", &GetOutOfVehicle::vehicle)
            .Field("vehicleAnimation", &GetOutOfVehicle::vehicleAnimation)
            .Inject(&GetOutOfVehicle::SignalBus)
            .Method("RemoveDriver", &GetOutOfVehicle::RemoveDriver);
    }

private:
    engine::Connection stageCompleted_;
    engine::Tween leaving_;
};

// Puts a driver back on the ground where the vehicle stands: under the parent it had, switched on, its
// joystick control on the vehicle gone. Safe to call on a vehicle without a driver.
void ReleaseDriver(Vehicle& vehicle, bool activateDriver);

}  // namespace game
