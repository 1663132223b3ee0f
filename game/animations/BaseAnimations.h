#pragma once

#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

#include <functional>

namespace engine {
class Transform;
}

namespace game {

class ICoroutineProvider;

// The tween operations shared by every construction and pick-up animation. Everything returned has
// been started; immediate effects (MoveDown's lift) happen at the call.
class BaseAnimations {
public:
    explicit BaseAnimations(ICoroutineProvider& coroutineProvider) : coroutineProvider_(coroutineProvider) {}

    // Starts at scaleCoefficient times the scale the transform has now and grows back to it.
    engine::Sequence ScaleUp(engine::Transform& transform, float scaleCoefficient, float duration, engine::Ease ease);
    engine::Tween Scale(engine::Transform& target, float scale, float duration, engine::Ease ease);
    engine::Tween Scale(engine::Transform& target, engine::Vector3 scale, float duration, engine::Ease ease);
    // Lifted by height now; falls back to its world height.
    engine::Tween MoveDown(engine::Transform& transform, float height, float duration, engine::Ease ease);
    engine::Tween MoveUp(engine::Transform& transform, float height, float duration, engine::Ease ease);
    // Follows target + offset at speed units per second until within one step of it; the callback runs
    // then, or as soon as the target is gone.
    engine::RoutineHandle MoveTowards(engine::Transform& movable, engine::Transform& target, float speed,
                                      std::function<void()> callback, engine::Vector3 offset);
    engine::Sequence Bump(engine::Transform& target, float scaleCoefficient, float duration, engine::Ease ease);
    // To where the target is now.
    engine::Tween Jump(engine::Transform& jumpable, engine::Transform& target, float jumpPower, int jumpNumber,
                       float duration, engine::Ease ease);
    engine::Tween Jump(engine::Transform& jumpable, engine::Vector3 point, float jumpPower, int jumpNumber,
                       float duration, engine::Ease ease);
    engine::Tween Rotate(engine::Transform& rotatable, engine::Vector3 targetRotation, float duration,
                         engine::Ease ease);
    engine::Tween LocalRotate(engine::Transform& rotatable, engine::Vector3 targetRotation, float duration,
                              engine::Ease ease);
    // Becomes a child of target where it stands, then makes one local jump to offset.
    engine::Tween JumpToPoint(engine::Transform& jumpable, engine::Transform& target, float duration, float jumpPower,
                              engine::Ease ease, engine::Vector3 offset, std::function<void()> callback);

private:
    ICoroutineProvider& coroutineProvider_;
};

}  // namespace game
