/*
 * Moves a transform along a straight line at constant speed, one step per frame, measuring each
 * step from the fixed start.
 */
#include "game/construction/elevator/LinearRide.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace game {

engine::Routine LinearRide(engine::Transform& moved, engine::Vector3 target, float duration) {
    const engine::Vector3 start = moved.position();
    float elapsed = 0;
    while (elapsed < duration) {
        moved.SetPosition(start + (target - start) * std::clamp(elapsed / duration, 0.0f, 1.0f));
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame{};
    }
    // The loop's last step falls short of the target, so the exact place is set here; a duration
    // of zero jumps straight to it.
    moved.SetPosition(target);
}

}  // namespace game
