#pragma once

#include "engine/tween/Tween.h"
#include "game/construction/furniture/FurnitureAnimationsSettings.h"

#include <vector>

namespace engine {
class Transform;
}

namespace game {

// The tweens that bring finished furniture into place.
class FurnitureAnimations {
public:
    explicit FurnitureAnimations(const FurnitureAnimationsSettings& settings) : Settings(settings) {}

    // After a pause, from waypoint to waypoint in order, eased over the whole path.
    engine::Sequence Movement(engine::Transform& furniture, const std::vector<engine::Transform*>& waypoints);
    // After a pause, down by FallHeight from where it is now.
    engine::Sequence Fall(engine::Transform& furniture);
    float FallHeight() const { return Settings.FallHeight; }

    const FurnitureAnimationsSettings& Settings;
};

}  // namespace game
