/*
 * Builds the slide and drop sequences, each a pause followed by movement, and returns them for the
 * caller to keep.
 */
#include "game/construction/furniture/FurnitureAnimations.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace game {

using engine::Tweens;

engine::Sequence FurnitureAnimations::Movement(engine::Transform& furniture,
                                               const std::vector<engine::Transform*>& waypoints) {
    engine::Sequence s = Tweens::Sequence();
    s.AppendInterval(Settings.MovementDelay);
    // Each leg takes MovementDuration whatever its length: with the defaults, two waypoints need
    // 0.5 + 2 * 1 = 2.5 in all.
    for (engine::Transform* waypoint : waypoints)
        if (waypoint) s.Append(Tweens::Move(furniture, waypoint->position(), Settings.MovementDuration));
    s.SetEase(Settings.MovementEase);
    s.SetTarget(furniture);
    return s;
}

engine::Sequence FurnitureAnimations::Fall(engine::Transform& furniture) {
    engine::Sequence s = Tweens::Sequence();
    s.AppendInterval(Settings.FallDelay);
    // The end height is worked out now, before the pause, so later moves don't shift it.
    s.Append(Tweens::MoveY(furniture, furniture.position().y - Settings.FallHeight, Settings.FallDuration)
                 .SetEase(Settings.FallEase));
    s.SetTarget(furniture);
    return s;
}

}  // namespace game
