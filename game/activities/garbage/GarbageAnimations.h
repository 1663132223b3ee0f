#pragma once

#include "engine/tween/Tween.h"
#include "game/activities/garbage/GarbageAnimationsSettings.h"

#include <functional>

namespace engine {
class Transform;
}

namespace game {

class BaseAnimations;

// The tweens of the garbage site.
class GarbageAnimations {
public:
    GarbageAnimations(BaseAnimations& baseAnimations, const GarbageAnimationsSettings& settings)
        : BaseAnimations_(baseAnimations), Settings(settings) {}

    // The bag jumps to where the target is now, shrinking from ScaleInsert seconds on; onComplete runs
    // when both are done.
    engine::Sequence JumpToCar(engine::Transform& bag, engine::Transform& target, std::function<void()> onComplete);
    engine::Tween Jump(engine::Transform& bag, engine::Transform& target);
    engine::Tween Scale(engine::Transform& bag);

    BaseAnimations& BaseAnimations_;
    const GarbageAnimationsSettings& Settings;
};

}  // namespace game
