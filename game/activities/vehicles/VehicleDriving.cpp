#include "game/activities/vehicles/VehicleDriving.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/di/SignalBus.h"
#include "engine/tween/Tweens.h"
#include "game/activities/vehicles/Bulldozer.h"
#include "game/activities/vehicles/Crusher.h"
#include "game/activities/vehicles/RoadVehicles.h"
#include "game/construction/stages/StageSignals.h"
#include "game/foundation/activators/ComponentsFactory.h"
#include "game/unit/movement/UnitMovement.h"
#include "game/unit/player/Player.h"
#include "game/unit/player/PlayerMovementControl.h"
#include "game/unit/triggers/PlayerCollisionTrigger.h"

namespace game {

static const engine::ComponentRegistration<Bulldozer> STOREYLINE_UNIQUE_NAME(bulldozer)("Bulldozer");
static const engine::ComponentRegistration<Crusher> STOREYLINE_UNIQUE_NAME(crusher)("Crusher");
static const engine::ComponentRegistration<AsphaltRoller> STOREYLINE_UNIQUE_NAME(roller)("AsphaltRoller");
static const engine::ComponentRegistration<TilesPlacer> STOREYLINE_UNIQUE_NAME(tilesPlacer)("TilesPlacer");
static const engine::ComponentRegistration<VehicleAnimation> STOREYLINE_UNIQUE_NAME(animation)("VehicleAnimation");
static const engine::ComponentRegistration<GetIntoVehicle> STOREYLINE_UNIQUE_NAME(getInto)("GetIntoVehicle");
static const engine::ComponentRegistration<GetIntoVehicleObservable> STOREYLINE_UNIQUE_NAME(getIntoObservable)("GetIntoVehicleObservable");
static const engine::ComponentRegistration<GetOutOfVehicle> STOREYLINE_UNIQUE_NAME(getOut)("GetOutOfVehicle");

void ReleaseDriver(Vehicle& vehicle, bool activateDriver) {
    if (auto* movement = vehicle.gameObject().GetComponent<UnitMovement>()) movement->SetMovementDirection({0, 0, 0});
    if (auto* control = vehicle.gameObject().GetComponent<PlayerMovementControl>()) engine::Destroy(control);
    Player* driver = vehicle.Driver.Get();
    if (!driver) return;
    driver->transform().SetPosition(vehicle.CabinOrSelf().position());
    if (activateDriver) driver->gameObject().SetActive(true);
}

void Vehicle::LateUpdate() {
    // The driver rides along switched off; the camera that follows the builder follows the vehicle.
    if (auto* driver = Driver.Get()) driver->transform().SetPosition(CabinOrSelf().position());
}

void Vehicle::OnDestroy() {
    Player* driver = Driver.Get();
    Driver = {};
    if (!driver || driver->gameObject().destroyed()) return;
    // A vehicle that goes while driven lets the builder out, so the joystick and the camera have a
    // builder again. Woken a moment later: when the builder goes too (the level area torn down for a
    // reset), the call dies with it and nothing half destroyed is woken.
    engine::Ref<Player> left = driver;
    engine::Tweens::DelayedCall(
        0, [left] {
            if (auto* p = left.Get()) p->gameObject().SetActive(true);
        },
        true, driver->gameObject());
}

engine::Tween VehicleAnimation::ScaleDown(engine::Transform& target) {
    return engine::Tweens::Scale(target, targetScale, scaleDownDuration).SetEase(scaleDownEase);
}

void GetIntoVehicle::Awake() {
    if (!vehicle) vehicle = gameObject().GetComponentInParent<Vehicle>(true);
    if (auto* trigger = collisionTrigger.Get())
        connections_ += trigger->OnEnter.Subscribe([this](Player& p) { PutDriver(p); });
}

void GetIntoVehicle::PutDriver(Player& player) {
    Vehicle* v = vehicle.Get();
    // One driver at a time; a builder already driving something else stays there.
    if (!v || v->Driver || player.transform().parent() == &v->CabinOrSelf()) return;
    PlayerEnter.Invoke();
    if (auto* parent = player.transform().parent())
        v->InitialDriverParent = &parent->gameObject();
    else
        v->InitialDriverParent = {};
    v->Driver = &player;
    player.gameObject().SetActive(false);
    // The builder stays under its own parent and is carried to the cabin every frame: a vehicle
    // destroyed alone then never takes the builder with it.
    player.transform().SetPosition(v->CabinOrSelf().position());
    if (!v->gameObject().GetComponent<PlayerMovementControl>()) {
        if (ComponentsFactory)
            ComponentsFactory->AddComponent<PlayerMovementControl>(v->gameObject());
        else
            v->gameObject().AddComponent<PlayerMovementControl>();
    }
    OnUsed.Invoke();
}

void GetIntoVehicleObservable::OnEnable() {
    if (!entry) entry = gameObject().GetComponent<GetIntoVehicle>();
    if (auto* e = entry.Get()) connection_ = e->PlayerEnter.Subscribe([this] { ExecuteTask.Invoke(); });
}

void GetOutOfVehicle::Start() {
    if (!vehicle) vehicle = gameObject().GetComponentInParent<Vehicle>(true);
    if (!vehicleAnimation) vehicleAnimation = gameObject().GetComponentInParent<VehicleAnimation>(true);
    if (SignalBus && SignalBus->IsDeclared<StageCompleted>())
        stageCompleted_ = SignalBus->Subscribe<StageCompleted>([this](StageCompleted& s) {
            Vehicle* v = vehicle.Get();
            if (v && s.Stage && v->Works(*s.Stage)) RemoveDriver();
        });
}

void GetOutOfVehicle::OnDestroy() {
    stageCompleted_.Disconnect();
    leaving_.Kill();
}

void GetOutOfVehicle::RemoveDriver() {
    Vehicle* v = vehicle.Get();
    if (!v || !v->Driver) return;
    Used.Invoke();
    UsedEvent.Invoke();
    ReleaseDriver(*v, false);
    engine::Ref<Player> driver = v->Driver;
    engine::Ref<Vehicle> leaving = v;
    auto done = [driver, leaving] {
        if (auto* p = driver.Get()) p->gameObject().SetActive(true);
        if (auto* gone = leaving.Get()) {
            gone->Driver = {};
            engine::Destroy(&gone->gameObject());
        }
    };
    if (auto* animation = vehicleAnimation.Get()) {
        leaving_ = animation->ScaleDown(v->transform()).OnComplete(done);
    } else {
        done();
    }
}

}  // namespace game
