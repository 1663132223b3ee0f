#pragma once

#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {
class Transform;
}

namespace game {

// Moves a transform in a straight line from where it is to the target at an even pace over the
// duration (scaled time), landing exactly on the target. Whatever hosts the routine keeps the
// transform alive while it runs.
engine::Routine LinearRide(engine::Transform& moved, engine::Vector3 target, float duration);

}  // namespace game
