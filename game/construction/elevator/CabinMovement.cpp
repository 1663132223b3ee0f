/*
 * Works out the height a cabin has to reach and slides it there in a coroutine, which runs the
 * callback after the ride.
 */
#include "game/construction/elevator/CabinMovement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/construction/elevator/ElevatorSettings.h"
#include "game/construction/elevator/LinearRide.h"

namespace game {

static const engine::ComponentRegistration<CabinMovement> STOREYLINE_UNIQUE_NAME(registration)("CabinMovement");

void CabinMovement::Move(engine::Vector3 target, LevelPosition levelPosition, float levelHeight,
                         std::function<void()> onComplete) {
    engine::Vector3 to = transform().position();
    // Only y changes: a target at 4 with a level height of 3 gives 7 for Top and 4 for Bottom.
    to.y = target.y + (levelPosition == LevelPosition::Top ? levelHeight : 0.0f);
    // Stopped first, so that two slides never write the position in turn.
    routine_.Stop();
    routine_ = StartCoroutine(Slide(to, std::move(onComplete)));
}

engine::Routine CabinMovement::Slide(engine::Vector3 target, std::function<void()> onComplete) {
    co_await LinearRide(transform(), target, Duration);
    if (onComplete) onComplete();
}

}  // namespace game
