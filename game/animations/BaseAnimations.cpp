/*
 * Builds the shared movement, scale and rotation effects. Most calls set up a tween with the given
 * ease and hand it back, so the caller can chain on it or stop it. MoveTowards differs: its goal
 * may move, so a coroutine recomputes the path every frame instead of tweening to a fixed point.
 */
#include "game/animations/BaseAnimations.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/values/CoroutineProvider.h"

#include <glm/geometric.hpp>

namespace game {

using engine::Ease;
using engine::Tweens;
using engine::Vector3;

namespace {

// Holds Refs rather than plain references, because either object may be destroyed between frames;
// the loop tests both before touching them.
engine::Routine Follow(engine::Ref<engine::GameObject> movable, engine::Ref<engine::GameObject> target, float speed,
                       std::function<void()> callback, Vector3 offset) {
    float step = engine::Time::deltaTime() * speed;
    // Arrival is judged with the last computed step, so the object may stop up to one step short
    // of the goal.
    while (movable && target && glm::distance(movable->transform().position(), target->transform().position() + offset) > step) {
        // Recomputed each frame, as frame times vary.
        step = engine::Time::deltaTime() * speed;
        engine::Transform& t = movable->transform();
        Vector3 goal = target->transform().position() + offset;
        Vector3 to = goal - t.position();
        float distance = glm::length(to);
        // Moves one step along the direction to the goal: at speed 5 and a frame of 0.02 s the
        // step is 0.1, so a goal 1 unit away leaves 0.9. A goal within the step is taken exactly,
        // which prevents overshoot and also avoids dividing by a zero distance.
        t.SetPosition(distance <= step ? goal : t.position() + to / distance * step);
        co_await engine::NextFrame{};
    }
    // Also reached when the movable itself is gone, so the callback must not assume that either
    // object still exists.
    if (callback) callback();
}

}  // namespace

engine::Sequence BaseAnimations::ScaleUp(engine::Transform& transform, float scaleCoefficient, float duration,
                                         Ease ease) {
    // Read at the call and used as the final size, so the transform should be at its full scale by
    // then.
    const Vector3 full = transform.localScale();
    engine::Transform* t = &transform;
    engine::Sequence sequence = Tweens::Sequence();
    sequence.Append(Tweens::Scale(transform, full, duration).SetEase(ease))
        .SetTarget(transform)
        .OnStart([t, full, scaleCoefficient] { t->SetLocalScale(full * scaleCoefficient); });
    return sequence;
}

engine::Tween BaseAnimations::Scale(engine::Transform& target, float scale, float duration, Ease ease) {
    return Tweens::Scale(target, scale, duration).SetEase(ease);
}

engine::Tween BaseAnimations::Scale(engine::Transform& target, Vector3 scale, float duration, Ease ease) {
    return Tweens::Scale(target, scale, duration).SetEase(ease);
}

engine::Tween BaseAnimations::MoveDown(engine::Transform& transform, float height, float duration, Ease ease) {
    Vector3 p = transform.position();
    // The original height is saved before the lift, as it is where the fall ends: from y 3 with
    // height 5, the object jumps to 8 and falls to 3.
    const float y = p.y;
    p.y += height;
    transform.SetPosition(p);
    return Tweens::MoveY(transform, y, duration).SetEase(ease);
}

engine::Tween BaseAnimations::MoveUp(engine::Transform& transform, float height, float duration, Ease ease) {
    // The goal is fixed from the height at the call, so later moves of the transform do not shift
    // it.
    return Tweens::MoveY(transform, transform.position().y + height, duration).SetEase(ease);
}

engine::RoutineHandle BaseAnimations::MoveTowards(engine::Transform& movable, engine::Transform& target, float speed,
                                                  std::function<void()> callback, Vector3 offset) {
    return coroutineProvider_.StartCoroutine(Follow(engine::Ref(&movable.gameObject()),
                                                    engine::Ref(&target.gameObject()), speed, std::move(callback),
                                                    offset));
}

engine::Sequence BaseAnimations::Bump(engine::Transform& target, float scaleCoefficient, float duration, Ease ease) {
    engine::Sequence sequence = Tweens::Sequence();
    // Both scales are absolute, not relative to the current one, and the transform ends at 1. Each
    // half takes the full duration, so 0.1 s gives a bump of 0.2 s.
    sequence.Append(Tweens::Scale(target, scaleCoefficient, duration).SetEase(ease))
        .Append(Tweens::Scale(target, 1.0f, duration).SetEase(ease))
        .SetTarget(target);
    return sequence;
}

engine::Tween BaseAnimations::Jump(engine::Transform& jumpable, engine::Transform& target, float jumpPower,
                                   int jumpNumber, float duration, Ease ease) {
    // Passes on a copy of the position, so a target that moves afterwards is not followed.
    return Jump(jumpable, target.position(), jumpPower, jumpNumber, duration, ease);
}

engine::Tween BaseAnimations::Jump(engine::Transform& jumpable, Vector3 point, float jumpPower, int jumpNumber,
                                   float duration, Ease ease) {
    return Tweens::Jump(jumpable, point, jumpPower, jumpNumber, duration).SetEase(ease);
}

engine::Tween BaseAnimations::Rotate(engine::Transform& rotatable, Vector3 targetRotation, float duration, Ease ease) {
    return Tweens::Rotate(rotatable, targetRotation, duration).SetEase(ease);
}

engine::Tween BaseAnimations::LocalRotate(engine::Transform& rotatable, Vector3 targetRotation, float duration,
                                          Ease ease) {
    return Tweens::LocalRotate(rotatable, targetRotation, duration).SetEase(ease);
}

engine::Tween BaseAnimations::JumpToPoint(engine::Transform& jumpable, engine::Transform& target, float duration,
                                          float jumpPower, Ease ease, Vector3 offset, std::function<void()> callback) {
    // Must come before the jump, since offset is in the target's local space; as a child, the
    // jumper also moves along with the target during the flight.
    jumpable.SetParent(&target, true);
    engine::Tween jump = Tweens::LocalJump(jumpable, offset, jumpPower, 1, duration).SetEase(ease);
    if (callback) jump.OnComplete(std::move(callback));
    return jump;
}

}  // namespace game
