/*
 * Runs an elevator ride as a coroutine. Entering a zone takes movement control away; the unit then
 * walks to the zone's point, is moved vertically to the target level, walks off and gets control
 * back. elevating_ spans all of this and blocks a second ride. Subclasses hook in through
 * OnElevatingStarted, ElevatingStarted, ElevatingStopped and OnElevatingStopped, called in that
 * order. Scene objects can vanish during a wait, so they are held as references and looked up
 * again after it.
 */
#include "game/abilities/elevating/Elevatable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
#include "game/construction/elevator/ElevatablePlatform.h"
#include "game/construction/elevator/ElevationZone.h"
#include "game/construction/elevator/ElevationZoneCollisionTrigger.h"
#include "game/construction/elevator/ElevatorLevel.h"
#include "game/construction/elevator/ElevatorLevels.h"
#include "game/construction/elevator/ElevatorSettings.h"
#include "game/construction/elevator/LinearRide.h"
#include "game/unit/movement/IMovementControl.h"
#include "game/unit/movement/MovementControlRotation.h"
#include "game/unit/movement/UnitMovement.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// Way left to a point over the ground: its length, its unit direction and how far the unit gets in
// this frame.
struct Measure {
    float distance = 0;
    engine::Vector3 direction{0, 0, 0};
    float step = 0;
};

Measure MeasureTo(const engine::Vector3& from, const engine::Vector3& to, float speed) {
    Measure m;
    engine::Vector3 offset = to - from;
    // Height is ignored, so a point above or below the unit's origin can still be reached by
    // walking.
    offset.y = 0;
    m.distance = glm::length(offset);
    // Too close to have a direction; dividing by a length near zero would give garbage, so the
    // direction is zero.
    m.direction = m.distance > 1e-5f ? offset / m.distance : engine::Vector3(0, 0, 0);
    m.step = engine::Time::deltaTime() * speed;
    return m;
}

}  // namespace

void Elevatable::Awake() {
    characterController_ = gameObject().GetComponent<engine::CharacterController>();
    unitMovement_ = gameObject().GetComponent<UnitMovement>();
    movementControlRotation_ = gameObject().GetComponent<MovementControlRotation>();
    movementControl_ = gameObject().GetComponent<IMovementControl>();
    // The same object seen as a component; control is switched only when both this and the
    // interface pointer are set.
    movementControlComponent_ = dynamic_cast<engine::Component*>(movementControl_);
    if (!elevationTrigger) elevationTrigger = gameObject().GetComponent<ElevationZoneCollisionTrigger>();
    // Subclasses do their lookups before the trigger is connected, so a zone event cannot find
    // them half set up.
    OnCreated();
    if (auto* trigger = elevationTrigger.Get())
        triggerConnection_ = trigger->OnEnter.Subscribe([this](ElevationZone& zone) { OnZoneEntered(zone); });
}

// Chooses where a ride ends. From any level but the last it goes to the top of the last one; from
// the last it goes to the first, at the end opposite to the entered zone. With four levels, index
// 1 leads to the top of index 3, and index 3 entered at its top leads to the bottom of index 0.
// Returns null, leaving position untouched, if the zone lacks its level or its list, or the list
// is empty.
ElevatorLevel* Elevatable::TargetFor(const ElevationZone& zone, game::LevelPosition& position) {
    ElevatorLevel* level = zone.Level.Get();
    ElevatorLevels* levels = zone.Levels.Get();
    if (!level || !levels || levels->List.empty()) return nullptr;
    const int count = static_cast<int>(levels->List.size());
    if (level->Index < count - 1) {
        position = game::LevelPosition::Top;
        return levels->List.back().Get();
    }
    position = zone.LevelPosition == game::LevelPosition::Top ? game::LevelPosition::Bottom : game::LevelPosition::Top;
    return levels->List.front().Get();
}

int Elevatable::FloorsFor(float distance, float levelHeight) {
    // Written as a negation so that a NaN height is refused along with zero and negative ones.
    if (!(levelHeight > 0)) return 0;
    // Halves go to the even neighbour: 2.5 heights is 2 floors.
    float floors = std::nearbyint(distance / levelHeight);
    // Capped before the cast, since converting a float beyond the range of int is undefined.
    return floors > 1e9f ? 1000000000 : static_cast<int>(floors);
}

void Elevatable::SetColliderEnabled(bool enabled) {
    if (auto* cc = characterController_.Get()) cc->SetEnabled(enabled);
}

void Elevatable::OnZoneEntered(ElevationZone& zone) {
    if (elevating_) return;
    // Listeners run before the flag is set and before control is taken away.
    entered_.Invoke(zone);
    // Set before the coroutine starts, so zones touched on the way, the arrival zone included, do
    // not start another ride.
    elevating_ = true;
    if (movementControl_ && movementControlComponent_) movementControl_->Disable();
    StartCoroutine(Ride(engine::Ref<ElevationZone>(&zone)));
}

engine::Routine Elevatable::Ride(engine::Ref<ElevationZone> zoneRef) {
    if (auto* start = zoneRef.Get())
        if (auto* point = start->ElevationPoint.Get()) co_await WalkTo(point->transform().position());

    // Looked up again because the walk took several frames and the zone may be gone by now.
    ElevationZone* zone = zoneRef.Get();
    game::LevelPosition targetPosition = game::LevelPosition::Top;
    ElevatorLevel* target = zone ? TargetFor(*zone, targetPosition) : nullptr;
    if (!zone || !target) {
        // The shaft went away under the rider: hand control back where it stands.
        if (movementControl_ && movementControlComponent_) movementControl_->Enable();
        elevating_ = false;
        co_return;
    }
    OnElevatingStarted();
    // Works for one ride: the flag is cleared and the chosen target is replaced by the bottom of
    // the first level, wherever the zone is.
    if (tutorialElevation) {
        tutorialElevation = false;
        targetPosition = game::LevelPosition::Bottom;
        target = zone->Levels->List.front().Get();
    }

    if (auto* fake = zone->FakePlatform()) fake->SetActive(false);
    if (auto* movement = unitMovement_.Get()) movement->SetMovementDirection({0, 0, 0});
    if (auto* rotation = movementControlRotation_.Get()) rotation->Enabled = false;
    if (auto* p = platform.Get()) {
        p->Show();
        if (auto* point = zone->ElevationPoint.Get()) p->ElevatingStarted(point->transform());
    }
    ElevatingStarted();

    // The level may be destroyed during the ride, so arrival goes through this reference and not
    // the raw pointer.
    engine::Ref<ElevatorLevel> targetRef(target);
    co_await RideTo(*target, targetPosition, zone->Levels->LevelHeight);

    ElevatorLevel* arrivedLevel = targetRef.Get();
    // Stays null if the level or its zone has gone. The ride still finishes and returns control,
    // but there is no walk off and no exit event.
    ElevationZone* arrival = nullptr;
    if (arrivedLevel)
        arrival = (targetPosition == game::LevelPosition::Top ? arrivedLevel->TopElevationZone
                                                              : arrivedLevel->BottomElevationZone)
                      .Get();
    if (arrival)
        if (auto* fake = arrival->FakePlatform()) fake->SetActive(true);

    // The body gets its collider and movement back before the platform is told that the ride is
    // over; the platform is hidden last, after the subclass hook.
    ElevatingStopped(targetPosition);
    if (auto* p = platform.Get()) p->ElevationFinished();
    if (auto* rotation = movementControlRotation_.Get()) rotation->Enabled = true;
    OnElevatingStopped();
    if (auto* p = platform.Get()) p->Hide();

    engine::Ref<ElevationZone> arrivalRef(arrival);
    if (arrival)
        if (auto* after = arrival->AfterElevationPoint.Get()) co_await WalkTo(after->transform().position());

    if (movementControl_ && movementControlComponent_) movementControl_->Enable();
    // Cleared before the exit event, so its listeners find a rider that is free to ride again.
    elevating_ = false;
    if (auto* a = arrivalRef.Get()) exited_.Invoke(*a);
}

// Steers towards the point frame by frame, then sets the position exactly. At speed 5 and a frame
// of 0.02 s a step is 0.1, so steering ends once the measured distance is 0.2 or less. That margin
// keeps the unit from running past the point. Without a movement component it jumps there at once.
engine::Routine Elevatable::WalkTo(engine::Vector3 point) {
    UnitMovement* movement = unitMovement_.Get();
    const float speed = movement ? movement->Speed : 0;
    Measure m = MeasureTo(transform().position(), point, speed);
    while (movement && m.distance > 2 * m.step) {
        m = MeasureTo(transform().position(), point, speed);
        movement->SetMovementDirection(m.direction);
        co_await engine::NextFrame{};
        // Fetched again after each frame, as the component may have been removed meanwhile; the
        // loop then ends.
        movement = unitMovement_.Get();
    }
    auto* rotation = movementControlRotation_.Get();
    if (rotation) rotation->Enabled = false;
    if (movement) movement->SetMovementDirection({0, 0, 0});
    if (rotation) rotation->Enabled = true;
    // The controller is off while the position is written, and on afterwards whatever it was
    // before. The ride therefore has to switch it off itself after this walk.
    SetColliderEnabled(false);
    transform().SetPosition(point);
    SetColliderEnabled(true);
}

// Moves the unit straight up or down to the level's stop, keeping x and z. From height 0 to a stop
// at 9 with a levelHeight of 3 the ride counts 3 floors, and the settings turn that into a
// duration. Without a stop the target is the start itself; without settings the duration is 0. The
// level is read only before the wait, so it may go away during the ride.
engine::Routine Elevatable::RideTo(ElevatorLevel& level, game::LevelPosition position, float levelHeight) {
    auto* stop = (position == game::LevelPosition::Top ? level.Top : level.Bottom).Get();
    const engine::Vector3 start = transform().position();
    engine::Vector3 target = start;
    target.y = stop ? stop->transform().position().y : start.y;

    const int floors = FloorsFor(glm::length(target - start), levelHeight);
    const float duration = ElevatorSettings_ ? ElevatorSettings_->ElevationDurationFor(floors) : 0.0f;
    co_await LinearRide(transform(), target, duration);
}

}  // namespace game
