/*
 * Reads and writes the Speed of the UnitMovement on the same object, with a Boosted flag that
 * guards it. Without a movement, reads give 0 and writes do nothing.
 */
#include "game/unit/movement/UnitMovementStatsRegulator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/unit/movement/UnitMovement.h"

namespace game {

static const engine::ComponentRegistration<UnitMovementStatsRegulator> STOREYLINE_UNIQUE_NAME(registration)("UnitMovementStatsRegulator");

void UnitMovementStatsRegulator::Awake() { movement(); }

UnitMovement* UnitMovementStatsRegulator::movement() const {
    // Looked up on demand, so calls made before Awake work too.
    if (!movement_) movement_ = gameObject().GetComponent<UnitMovement>();
    return movement_.Get();
}

float UnitMovementStatsRegulator::InitialSpeed() const {
    auto* m = movement();
    return m ? m->InitialSpeed : 0;
}

float UnitMovementStatsRegulator::CurrentSpeed() const {
    auto* m = movement();
    return m ? m->Speed : 0;
}

void UnitMovementStatsRegulator::SetInitialSpeed() {
    if (auto* m = movement()) m->Speed = m->InitialSpeed;
}

void UnitMovementStatsRegulator::SetSpeed(float speed) {
    if (Boosted) return;
    if (auto* m = movement()) m->Speed = speed;
}

void UnitMovementStatsRegulator::ActivateBoost(float speed) {
    // A second boost while one is active leaves the first speed in place.
    if (!Boosted)
        if (auto* m = movement()) m->Speed = speed;
    Boosted = true;
}

void UnitMovementStatsRegulator::DeactivateBoost() {
    Boosted = false;
    // Returns to InitialSpeed, not to the speed before the boost: with initial 4, set 5 and boost
    // 8, it ends at 4.
    SetInitialSpeed();
}

}  // namespace game
