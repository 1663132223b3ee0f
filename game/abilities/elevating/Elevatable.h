#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/construction/elevator/IElevatable.h"

namespace engine {
class CharacterController;
namespace di {
class SignalBus;
}
}  // namespace engine

namespace game {

class ElevatablePlatform;
class ElevationZone;
class ElevationZoneCollisionTrigger;
class ElevatorLevel;
class IMovementControl;
class MovementControlRotation;
class UnitMovement;
struct ElevatorSettings;

// Takes a unit over for an elevator ride: it walks onto the zone's elevation point, stands on its
// platform while it rises or sinks to the target level, walks off, and only then gets its control back.
class Elevatable : public engine::Component, public IElevatable {
public:
    engine::Event<ElevationZone&>& EnteredElevationZone() override { return entered_; }
    engine::Event<ElevationZone&>& ExitedElevationZone() override { return exited_; }
    engine::Transform& Transform() override { return transform(); }
    game::LevelPosition LevelPosition() const override { return levelPosition_; }
    void SetLevelPosition(game::LevelPosition position) override { levelPosition_ = position; }

    bool Elevating() const { return elevating_; }
    // The tutorial's ride ends at the bottom of the first level, wherever it started.
    void TutorialElevationStart() { tutorialElevation = true; }

    // Where a ride from this zone goes: the top of the last level from any level below it, else the
    // other end of the first level.
    static ElevatorLevel* TargetFor(const ElevationZone& zone, game::LevelPosition& position);
    // Floors travelled over a distance, halves to even; no floors for a shaft without a level height.
    static int FloorsFor(float distance, float levelHeight);

    void Awake() override;
    void OnDestroy() override { triggerConnection_.Disconnect(); }

    template <class R>
    static void Reflect(R& r) {
        r.Field("platform", &Elevatable::platform)
            .Field("elevationTrigger", &Elevatable::elevationTrigger)
            .Inject(&Elevatable::ElevatorSettings_)
            .Inject(&Elevatable::signalBus_)
            .Method("TutorialElevationStart", &Elevatable::TutorialElevationStart);
    }

    engine::Ref<ElevatablePlatform> platform;
    engine::Ref<ElevationZoneCollisionTrigger> elevationTrigger;
    bool tutorialElevation = false;

protected:
    virtual void OnCreated() {}
    virtual void OnElevatingStarted() = 0;
    virtual void OnElevatingStopped() = 0;

    engine::CharacterController* characterController() const { return characterController_.Get(); }
    UnitMovement* unitMovement() const { return unitMovement_.Get(); }
    void SetColliderEnabled(bool enabled);

    ElevatorSettings* ElevatorSettings_ = nullptr;
    engine::di::SignalBus* signalBus_ = nullptr;
    game::LevelPosition levelPosition_ = game::LevelPosition::Bottom;

private:
    void OnZoneEntered(ElevationZone& zone);
    engine::Routine Ride(engine::Ref<ElevationZone> zone);
    engine::Routine WalkTo(engine::Vector3 point);
    engine::Routine RideTo(ElevatorLevel& level, game::LevelPosition position, float levelHeight);

    engine::Event<ElevationZone&> entered_;
    engine::Event<ElevationZone&> exited_;
    bool elevating_ = false;
    engine::Ref<engine::CharacterController> characterController_;
    engine::Ref<UnitMovement> unitMovement_;
    engine::Ref<MovementControlRotation> movementControlRotation_;
    IMovementControl* movementControl_ = nullptr;
    engine::Ref<engine::Component> movementControlComponent_;
    engine::Connection triggerConnection_;
};

}  // namespace game
