/*
 * Builds tween cores and hands them to the current world's manager, which owns and advances them;
 * callers get a weak handle. The value factories fill a core through MakeValue, adjust its
 * settings and pass it to Register, without calling the getter or setter yet. The ValueCore
 * specializations supply the arithmetic for each value type, and three derived cores replace the
 * plain path with arcs, swings or random offsets. The transform versions wrap a property in
 * lambdas that hold the transform by reference, so they also pass it as the target, which ends the
 * tween when its object is destroyed.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/detail/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace detail {

// t is not clamped, so an ease that overshoots carries the value past the end: from 2 to 10 at t =
// 1.1 gives 10.8.
template <>
float ValueCore<float>::Lerp(const float& a, const float& b, float t) { return a + (b - a) * t; }
template <>
float ValueCore<float>::Add(const float& a, const float& b) { return a + b; }
template <>
float ValueCore<float>::Sub(const float& a, const float& b) { return a - b; }
template <>
float ValueCore<float>::Scale(const float& a, float s) { return a * s; }

template <>
Vector2 ValueCore<Vector2>::Lerp(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * t; }
template <>
Vector2 ValueCore<Vector2>::Add(const Vector2& a, const Vector2& b) { return a + b; }
template <>
Vector2 ValueCore<Vector2>::Sub(const Vector2& a, const Vector2& b) { return a - b; }
template <>
Vector2 ValueCore<Vector2>::Scale(const Vector2& a, float s) { return a * s; }

template <>
Vector3 ValueCore<Vector3>::Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
template <>
Vector3 ValueCore<Vector3>::Add(const Vector3& a, const Vector3& b) { return a + b; }
template <>
Vector3 ValueCore<Vector3>::Sub(const Vector3& a, const Vector3& b) { return a - b; }
template <>
Vector3 ValueCore<Vector3>::Scale(const Vector3& a, float s) { return a * s; }

// Alpha is blended like the other channels. Nothing is clamped, so an overshooting ease can leave
// the 0..1 range: alpha from 1 to 0 at t = 1.1 gives -0.1.
template <>
Color ValueCore<Color>::Lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
template <>
Color ValueCore<Color>::Add(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
template <>
Color ValueCore<Color>::Sub(const Color& a, const Color& b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
template <>
Color ValueCore<Color>::Scale(const Color& a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }

// Rotations compose instead of adding: "relative" turns by the end rotation.
template <>
Quaternion ValueCore<Quaternion>::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    // slerp takes the shorter way round and expects unit quaternions; normalizing keeps rounding
    // errors out of the result.
    return glm::normalize(glm::slerp(a, b, t));
}
// The order matters: a * b turns by b about the axes of a, not about the outer axes.
template <>
Quaternion ValueCore<Quaternion>::Add(const Quaternion& a, const Quaternion& b) { return glm::normalize(a * b); }
// The counterpart of Add: Add(b, Sub(a, b)) is b * inverse(b) * a, which gives a again. Swapping
// the factors would break that.
template <>
Quaternion ValueCore<Quaternion>::Sub(const Quaternion& a, const Quaternion& b) {
    return glm::normalize(glm::inverse(b) * a);
}
// Scales the angle about an unchanged axis, so a turn of 90 degrees scaled by 2 becomes 180
// degrees.
template <>
Quaternion ValueCore<Quaternion>::Scale(const Quaternion& a, float s) {
    float angle = glm::angle(a);
    // A turn this small has no meaningful axis, so the result is the identity (w comes first).
    if (std::abs(angle) < 1e-6f) return Quaternion(1, 0, 0, 0);
    return glm::angleAxis(angle * s, glm::axis(a));
}

namespace {

// Adds a row of equal parabolas in y to the straight path of the base class.
struct JumpCore : ValueCore<Vector3> {
    float power = 1;
    int jumps = 1;
    Vector3 Value(int cycle, float eased) const override {
        Vector3 v = ValueCore<Vector3>::Value(cycle, eased);
        // The whole part of f counts finished jumps and the fraction is the progress within the
        // current one. With 2 jumps, eased = 0.25 gives f = 0.5, the top of the first arc.
        float f = eased * static_cast<float>(jumps);
        float frac = f - std::floor(f);
        // Outside the open range 0..1 there is no arc, so an overshooting ease moves along the
        // straight line instead of starting another jump.
        if (eased <= 0 || eased >= 1) frac = 0;
        // frac * (1 - frac) peaks at 0.25 halfway, so the factor 4 makes power the exact height of
        // the arc.
        v.y += 4 * power * frac * (1 - frac);
        return v;
    }
};

// Swings along punch as a sine wave that fades out linearly. The cycle number is ignored, so every
// loop repeats the same motion around the same start.
struct PunchCore : ValueCore<Vector3> {
    Vector3 punch{0};
    int vibrato = 10;
    float elasticity = 1;
    // The end becomes the start read here, replacing the zero given to MakeValue, and the change
    // is zero because a punch finishes where it began.
    void Startup() override {
        start = get();
        end = start;
        change = Vector3(0);
    }
    Vector3 Value(int, float t) const override {
        // Each unit of vibrato is one half wave: 10 gives five swings forward and five back. At t
        // = 0.05 the sine is 1 and the fade 0.95, so the offset is 0.95 of punch.
        float s = std::sin(std::numbers::pi_v<float> * static_cast<float>(vibrato) * t);
        // Negative halves are the swings back past the start; an elasticity of 0 flattens them, so
        // the value never crosses it.
        if (s < 0) s *= elasticity;
        return start + punch * (s * (1 - t));
    }
};

// Draws all its random offsets once in Startup and then interpolates between them, so Value gives
// the same result for the same t.
struct ShakeCore : ValueCore<Vector3> {
    Vector3 strength{0};
    int vibrato = 10;
    float randomness = 90;
    bool fadeOut = true;
    std::vector<Vector3> points;  // offsets from the start, first and last zero

    void Startup() override {
        start = get();
        end = start;
        change = Vector3(0);
        // One segment per shake, with at least two so that there is an inner point to move to. A
        // vibrato of 10 over 0.5 seconds gives 5 segments and 6 points.
        int n = std::max(2, static_cast<int>(std::lround(static_cast<float>(vibrato) * duration)));
        // The loop below fills just the inner points, so the first and last stay zero and the
        // shake begins and ends at the start value.
        points.assign(static_cast<size_t>(n) + 1, Vector3(0));
        Vector3 direction = RandomDirection();
        for (int i = 1; i < n; ++i) {
            // Each shake goes roughly the other way from the last one, turned by up to randomness.
            Vector3 axis = glm::cross(direction, RandomDirection());
            // Nearly parallel vectors have a cross product close to zero, which cannot be
            // normalized, so a fixed second vector is used.
            if (glm::length(axis) < 1e-4f) axis = glm::cross(direction, Vector3(0, 1, 0.5f));
            float turn = Random::Range(-randomness, randomness);
            // The axis is perpendicular to direction, so turn is the full angle between the new
            // direction and the opposite of the old one. With a randomness of 0 the shake runs
            // back and forth on one line.
            direction = glm::normalize(glm::angleAxis(glm::radians(turn), glm::normalize(axis)) * -direction);
            // With n = 5 the inner points are scaled by 0.8, 0.6, 0.4 and 0.2.
            float fade = fadeOut ? 1 - static_cast<float>(i) / static_cast<float>(n) : 1;
            // The product is per component, so a strength of (1, 0, 0) shakes along x alone.
            points[static_cast<size_t>(i)] = direction * strength * fade;
        }
    }
    // Very short vectors are drawn again because normalizing them is unreliable; after eight tries
    // the x axis is used, so the loop is bounded.
    static Vector3 RandomDirection() {
        for (int tries = 0; tries < 8; ++tries) {
            Vector3 v(Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f));
            if (glm::length(v) > 1e-3f) return glm::normalize(v);
        }
        return Vector3(1, 0, 0);
    }
    Vector3 Value(int, float t) const override {
        // points is empty until Startup has run.
        if (points.size() < 2) return start;
        // Maps t to a position in the list: with 6 points, t = 0.5 gives f = 2.5, halfway between
        // points 2 and 3.
        float f = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(points.size() - 1);
        // At t = 1 the plain index would be the last point, with no successor. Stopping one
        // earlier gives a fraction of 1, which lands on that last point.
        size_t i = std::min(static_cast<size_t>(f), points.size() - 2);
        float frac = f - static_cast<float>(i);
        return start + points[i] + (points[i + 1] - points[i]) * frac;
    }
};

// T is deduced from the getter, setter and end together, so all three must agree on the value
// type. A negative duration becomes 0.
template <class Core, class T>
std::shared_ptr<Core> MakeValue(std::function<T()> get, std::function<void(T)> set, T end, float duration,
                                const TweenTarget& target) {
    auto core = std::make_shared<Core>();
    core->get = std::move(get);
    core->set = std::move(set);
    core->end = end;
    core->duration = std::max(duration, 0.0f);
    core->target = target;
    return core;
}

// The manager holds the owning pointer, so dropping the returned handle does not stop the tween.
Tween Register(std::shared_ptr<TweenCore> core) { return Tween(Tweens::Manager().Add(std::move(core))); }

}  // namespace
}  // namespace detail

using detail::MakeValue;
using detail::Register;

// Looked up on every call, so a tween belongs to the world that is current when it is made.
TweenManager& Tweens::Manager() { return World::Current().Service<TweenManager>(); }

Tween Tweens::To(std::function<float()> get, std::function<void(float)> set, float end, float duration,
                 const TweenTarget& target) {
    return Register(MakeValue<detail::ValueCore<float>>(std::move(get), std::move(set), end, duration, target));
}
Tween Tweens::To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end, float duration,
                 const TweenTarget& target) {
    return Register(MakeValue<detail::ValueCore<Vector2>>(std::move(get), std::move(set), end, duration, target));
}
Tween Tweens::To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float duration,
                 const TweenTarget& target) {
    return Register(MakeValue<detail::ValueCore<Vector3>>(std::move(get), std::move(set), end, duration, target));
}
Tween Tweens::To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration,
                 const TweenTarget& target) {
    return Register(MakeValue<detail::ValueCore<Color>>(std::move(get), std::move(set), end, duration, target));
}
Tween Tweens::To(std::function<Quaternion()> get, std::function<void(Quaternion)> set, Quaternion end,
                 float duration, const TweenTarget& target) {
    return Register(MakeValue<detail::ValueCore<Quaternion>>(std::move(get), std::move(set), end, duration, target));
}

Tween Tweens::Jump(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float power,
                   int jumps, float duration, const TweenTarget& target) {
    auto core = MakeValue<detail::JumpCore>(std::move(get), std::move(set), end, duration, target);
    core->power = power;
    // With 0 jumps the fraction in JumpCore would stay 0 and the path would have no arc.
    core->jumps = std::max(jumps, 1);
    return Register(core);
}

Tween Tweens::Punch(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 punch, float duration,
                    int vibrato, float elasticity, const TweenTarget& target) {
    auto core = MakeValue<detail::PunchCore>(std::move(get), std::move(set), Vector3(0), duration, target);
    core->punch = punch;
    // A vibrato of 0 would keep the sine at zero and nothing would move.
    core->vibrato = std::max(vibrato, 1);
    // Above 1 the swings back would outgrow those forward; below 0 they would turn forward too.
    core->elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    core->ease = Ease::Linear;  // the oscillation already fades; an ease would bend its rhythm
    return Register(core);
}

Tween Tweens::Shake(std::function<Vector3()> get, std::function<void(Vector3)> set, float duration,
                    Vector3 strength, int vibrato, float randomness, bool fadeOut, const TweenTarget& target) {
    auto core = MakeValue<detail::ShakeCore>(std::move(get), std::move(set), Vector3(0), duration, target);
    core->strength = strength;
    core->vibrato = std::max(vibrato, 1);
    // At 180 the next direction can lie at any angle to the last one; at 0 it is exactly opposite.
    core->randomness = std::clamp(randomness, 0.0f, 180.0f);
    core->fadeOut = fadeOut;
    // Keeps the shakes evenly spaced in time, as each segment covers an equal share of t.
    core->ease = Ease::Linear;
    return Register(core);
}

namespace {
// The lambdas in this group keep a reference to the transform, so it must outlive every call to
// them; tweens using them need the transform as target.
std::function<Vector3()> WorldPosition(Transform& t) {
    return [&t] { return t.position(); };
}
std::function<void(Vector3)> SetWorldPosition(Transform& t) {
    return [&t](Vector3 v) { t.SetPosition(v); };
}
std::function<Vector3()> LocalPosition(Transform& t) {
    return [&t] { return t.localPosition(); };
}
std::function<void(Vector3)> SetLocalPosition(Transform& t) {
    return [&t](Vector3 v) { t.SetLocalPosition(v); };
}
// axis is 0, 1 or 2 for x, y or z. The setter reads the position afresh and replaces one
// component, so tweens of different axes can run together without undoing each other.
Tween WorldAxis(Transform& t, int axis, float end, float duration) {
    return Tweens::To([&t, axis] { return t.position()[axis]; },
                      [&t, axis](float v) {
                          Vector3 p = t.position();
                          p[axis] = v;
                          t.SetPosition(p);
                      },
                      end, duration, t);
}
// Works like WorldAxis, but on the position relative to the parent.
Tween LocalAxis(Transform& t, int axis, float end, float duration) {
    return Tweens::To([&t, axis] { return t.localPosition()[axis]; },
                      [&t, axis](float v) {
                          Vector3 p = t.localPosition();
                          p[axis] = v;
                          t.SetLocalPosition(p);
                      },
                      end, duration, t);
}
// Local Euler angles read once at the start, so a punch or shake of rotation adds to them.
std::function<Vector3()> LocalEuler(Transform& t) {
    return [&t] { return t.localEulerAngles(); };
}
// Offsets are added to each angle separately rather than composed as rotations.
std::function<void(Vector3)> SetLocalEuler(Transform& t) {
    return [&t](Vector3 v) { t.SetLocalEulerAngles(v); };
}
std::function<Vector3()> LocalScale(Transform& t) {
    return [&t] { return t.localScale(); };
}
std::function<void(Vector3)> SetLocalScale(Transform& t) {
    return [&t](Vector3 v) { t.SetLocalScale(v); };
}
}  // namespace

Tween Tweens::Move(Transform& t, Vector3 end, float duration) {
    return To(WorldPosition(t), SetWorldPosition(t), end, duration, t);
}
Tween Tweens::MoveX(Transform& t, float end, float duration) { return WorldAxis(t, 0, end, duration); }
Tween Tweens::MoveY(Transform& t, float end, float duration) { return WorldAxis(t, 1, end, duration); }
Tween Tweens::MoveZ(Transform& t, float end, float duration) { return WorldAxis(t, 2, end, duration); }
Tween Tweens::LocalMove(Transform& t, Vector3 end, float duration) {
    return To(LocalPosition(t), SetLocalPosition(t), end, duration, t);
}
Tween Tweens::LocalMoveX(Transform& t, float end, float duration) { return LocalAxis(t, 0, end, duration); }
Tween Tweens::LocalMoveY(Transform& t, float end, float duration) { return LocalAxis(t, 1, end, duration); }
Tween Tweens::LocalMoveZ(Transform& t, float end, float duration) { return LocalAxis(t, 2, end, duration); }
// The arc rises along world y; LocalJump does the same along the y of the local position.
Tween Tweens::Jump(Transform& t, Vector3 end, float power, int jumps, float duration) {
    return Jump(WorldPosition(t), SetWorldPosition(t), end, power, jumps, duration, t);
}
Tween Tweens::LocalJump(Transform& t, Vector3 end, float power, int jumps, float duration) {
    return Jump(LocalPosition(t), SetLocalPosition(t), end, power, jumps, duration, t);
}
// The angles become one quaternion at the call, so whole turns are lost: from no rotation, 270
// degrees about y turns 90 degrees the other way, and 360 degrees does not turn at all.
Tween Tweens::Rotate(Transform& t, Vector3 eulerDegrees, float duration) {
    return To([&t] { return t.rotation(); }, [&t](Quaternion q) { t.SetRotation(q); }, math::Euler(eulerDegrees),
              duration, t);
}
Tween Tweens::LocalRotate(Transform& t, Vector3 eulerDegrees, float duration) {
    return To([&t] { return t.localRotation(); }, [&t](Quaternion q) { t.SetLocalRotation(q); },
              math::Euler(eulerDegrees), duration, t);
}
Tween Tweens::Scale(Transform& t, Vector3 end, float duration) {
    return To(LocalScale(t), SetLocalScale(t), end, duration, t);
}
Tween Tweens::Scale(Transform& t, float end, float duration) { return Scale(t, Vector3(end), duration); }

// Writes the start plus an offset, so a punch begun while another still moves the same property
// takes the displaced value as its start and returns to that.
Tween Tweens::PunchPosition(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Punch(LocalPosition(t), SetLocalPosition(t), punch, duration, vibrato, elasticity, t);
}
Tween Tweens::PunchRotation(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Punch(LocalEuler(t), SetLocalEuler(t), punch, duration, vibrato, elasticity, t);
}
Tween Tweens::PunchScale(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Punch(LocalScale(t), SetLocalScale(t), punch, duration, vibrato, elasticity, t);
}
Tween Tweens::ShakePosition(Transform& t, float duration, Vector3 strength, int vibrato, float randomness,
                            bool fadeOut) {
    return Shake(LocalPosition(t), SetLocalPosition(t), duration, strength, vibrato, randomness, fadeOut, t);
}
// strength is an offset for each Euler angle, so a zero component leaves that angle at its start
// value.
Tween Tweens::ShakeRotation(Transform& t, float duration, Vector3 strength, int vibrato, float randomness,
                            bool fadeOut) {
    return Shake(LocalEuler(t), SetLocalEuler(t), duration, strength, vibrato, randomness, fadeOut, t);
}
Tween Tweens::ShakeScale(Transform& t, float duration, Vector3 strength, int vibrato, float randomness,
                         bool fadeOut) {
    return Shake(LocalScale(t), SetLocalScale(t), duration, strength, vibrato, randomness, fadeOut, t);
}

// The return type is qualified because inside Tweens the plain name means this function.
engine::Sequence Tweens::Sequence() {
    auto core = std::make_shared<detail::SequenceCore>();
    // The ease spans the whole timeline, so Linear leaves the timing of the nested tweens
    // unchanged.
    core->ease = Ease::Linear;
    return engine::Sequence(Manager().Add(std::move(core)));
}

Tween Tweens::DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale,
                          const TweenTarget& target) {
    auto core = std::make_shared<detail::CallCore>();
    core->call = std::move(callback);
    // Even with a delay of 0 the callback waits for the next frame, because the manager holds new
    // cores back until then.
    core->delay = std::max(delay, 0.0f);
    core->ignoreTimeScale = ignoreTimeScale;
    core->target = target;
    return Register(core);
}

// Reaches just the tweens of the current world, as do the two calls below.
int Tweens::Kill(const TweenTarget& target, bool complete) { return Manager().Kill(target, complete); }
int Tweens::KillAll(bool complete) { return Manager().KillAll(complete); }
bool Tweens::IsTweening(const TweenTarget& target) { return Manager().IsTweening(target); }

}  // namespace engine
