/*
 * Builds one-step scale sequences, from zero, to zero, to targetScale or between two given sizes.
 * Each is given its transform as target, added to tweens_ and returned, so the caller can extend
 * it while the component can still end it.
 */
#include "game/animations/ScaleAnimation.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace game {

static const engine::ComponentRegistration<ScaleAnimation> STOREYLINE_UNIQUE_NAME(registration)("ScaleAnimation");

using engine::Tweens;

void ScaleAnimation::OnEnable() {
    if (scaleOnEnable) ScaleFromZero();
}

engine::Sequence ScaleAnimation::ScaleFromZero(engine::Transform* target) {
    engine::Transform* t = target ? target : &transform();
    engine::Sequence s = Tweens::Sequence();
    // The zero is set when the sequence starts, not at the call, so a delayed one leaves the
    // object at its size until then. The plain pointer t means the target must still exist at that
    // moment.
    s.Append(Tweens::Scale(*t, targetScale, scaleDuration).SetEase(scaleEase))
        .SetTarget(*t)
        .OnStart([t] { t->SetLocalScale(engine::Vector3(0)); });
    return tweens_.Add(s);
}

engine::Sequence ScaleAnimation::ScaleToZero(engine::Transform* target, std::function<void()> callback) {
    engine::Transform* t = target ? target : &transform();
    engine::Sequence s = Tweens::Sequence();
    s.Append(Tweens::Scale(*t, engine::Vector3(0), scaleDuration).SetEase(scaleEase)).SetTarget(*t);
    // An empty function is not passed on, since calling one would throw.
    if (callback) s.OnComplete(std::move(callback));
    return tweens_.Add(s);
}

engine::Sequence ScaleAnimation::Scale() {
    engine::Sequence s = Tweens::Sequence();
    // Starts from whatever size the object has, unlike ScaleFromZero.
    s.Append(Tweens::Scale(transform(), targetScale, scaleDuration).SetEase(scaleEase)).SetTarget(transform());
    return tweens_.Add(s);
}

engine::Sequence ScaleAnimation::Scale(float from, float to) {
    engine::Transform* t = &transform();
    engine::Sequence s = Tweens::Sequence();
    s.Append(Tweens::Scale(*t, to, scaleDuration))
        .SetEase(scaleEase)
        .SetTarget(*t)
        .OnStart([t, from] { t->SetLocalScale(engine::Vector3(from)); });
    return tweens_.Add(s);
}

}  // namespace game
