#pragma once

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

#include <functional>

namespace engine {

class Transform;

// Making tweens in the current world. Start values are read when a tween starts (after its delay);
// end values are fixed at the call. Every tween of a transform has that transform as its target, so
// Kill(transform) stops them and destroying the object ends them silently.
//
// Layers above this one (canvas, physics) wrap the getter / setter forms for their own properties:
// image fill and alpha, text alpha, per-character alpha, rigid-body positions.
struct Tweens {
    static TweenManager& Manager();

    // Values through a getter and a setter. Give a target when the setter touches an engine object.
    static Tween To(std::function<float()> get, std::function<void(float)> set, float end, float duration,
                    const TweenTarget& target = {});
    static Tween To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end, float duration,
                    const TweenTarget& target = {});
    static Tween To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float duration,
                    const TweenTarget& target = {});
    static Tween To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration,
                    const TweenTarget& target = {});
    // Rotations along the shortest arc.
    static Tween To(std::function<Quaternion()> get, std::function<void(Quaternion)> set, Quaternion end,
                    float duration, const TweenTarget& target = {});
    // Arcs to end: power is the height of each of the jumps above the straight path.
    static Tween Jump(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float power,
                      int jumps, float duration, const TweenTarget& target = {});
    // A push by punch that springs back to the start: vibrato oscillations; elasticity 0..1 is how far
    // it swings back past the start.
    static Tween Punch(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 punch,
                       float duration, int vibrato = 10, float elasticity = 1, const TweenTarget& target = {});
    // Random offsets up to strength, vibrato per second, each turned up to randomness degrees away from
    // the opposite of the last; ends at the start value. fadeOut shrinks them over the duration.
    static Tween Shake(std::function<Vector3()> get, std::function<void(Vector3)> set, float duration,
                       Vector3 strength, int vibrato = 10, float randomness = 90, bool fadeOut = true,
                       const TweenTarget& target = {});

    // Transforms.
    static Tween Move(Transform& t, Vector3 end, float duration);
    static Tween MoveX(Transform& t, float end, float duration);
    static Tween MoveY(Transform& t, float end, float duration);
    static Tween MoveZ(Transform& t, float end, float duration);
    static Tween LocalMove(Transform& t, Vector3 end, float duration);
    static Tween LocalMoveX(Transform& t, float end, float duration);
    static Tween LocalMoveY(Transform& t, float end, float duration);
    static Tween LocalMoveZ(Transform& t, float end, float duration);
    static Tween Jump(Transform& t, Vector3 end, float power, int jumps, float duration);
    static Tween LocalJump(Transform& t, Vector3 end, float power, int jumps, float duration);
    // To Euler angles in degrees, along the shortest arc.
    static Tween Rotate(Transform& t, Vector3 eulerDegrees, float duration);
    static Tween LocalRotate(Transform& t, Vector3 eulerDegrees, float duration);
    static Tween Scale(Transform& t, Vector3 end, float duration);
    static Tween Scale(Transform& t, float end, float duration);
    // Local position, local Euler angles, local scale.
    static Tween PunchPosition(Transform& t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
    static Tween PunchRotation(Transform& t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
    static Tween PunchScale(Transform& t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
    static Tween ShakePosition(Transform& t, float duration, Vector3 strength, int vibrato = 10,
                               float randomness = 90, bool fadeOut = true);
    static Tween ShakeRotation(Transform& t, float duration, Vector3 strength, int vibrato = 10,
                               float randomness = 90, bool fadeOut = true);
    static Tween ShakeScale(Transform& t, float duration, Vector3 strength, int vibrato = 10,
                            float randomness = 90, bool fadeOut = true);
    static Tween ShakeScale(Transform& t, float duration, float strength, int vibrato = 10, float randomness = 90,
                            bool fadeOut = true) {
        return ShakeScale(t, duration, Vector3(strength), vibrato, randomness, fadeOut);
    }

    static engine::Sequence Sequence();
    // Calls back once after delay seconds, of real time when ignoreTimeScale. Kill the handle to cancel;
    // give the object the callback touches as target so its destruction cancels it.
    static Tween DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale,
                             const TweenTarget& target = {});

    static int Kill(const TweenTarget& target, bool complete = false);
    static int KillAll(bool complete = false);
    static bool IsTweening(const TweenTarget& target);
};

}  // namespace engine
