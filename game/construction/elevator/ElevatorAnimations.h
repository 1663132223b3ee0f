#pragma once

#include "engine/tween/Tween.h"

namespace engine {
class Transform;
}

namespace game {

class BaseAnimations;
struct ElevatorSettings;

// The shaft's tweens: a new level grows into place, a retired elevator shrinks away.
class ElevatorAnimations {
public:
    ElevatorAnimations(const ElevatorSettings& settings, BaseAnimations& baseAnimations)
        : Settings(settings), BaseAnimations_(baseAnimations) {}

    engine::Sequence LevelScaleUp(engine::Transform& level);
    engine::Sequence ElevatorScaleDown(engine::Transform& elevator);

    const ElevatorSettings& Settings;

private:
    BaseAnimations& BaseAnimations_;
};

}  // namespace game
