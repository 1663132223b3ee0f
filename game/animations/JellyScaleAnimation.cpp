/*
 * Plays scale tweens on the transform that Scalable picks: a bounce, a swell that ends at zero,
 * and a shake. Scale and Unscale set that transform as the target of their sequences, and
 * OnDestroy kills by the same transform.
 */
#include "game/animations/JellyScaleAnimation.h"

#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace game {

static const engine::ComponentRegistration<JellyScaleAnimation> STOREYLINE_UNIQUE_NAME(registration)("JellyScaleAnimation");

using engine::Tweens;

engine::Transform& JellyScaleAnimation::Scalable() const {
    return scalable ? scalable->transform() : transform();
}

void JellyScaleAnimation::Scale() {
    if (!IsScaleFinished) return;
    IsScaleFinished = false;
    engine::Transform& t = Scalable();
    // Only x is read and used as the size for the whole object. From 1 the defaults go to 0.8, 1.2
    // and back to 1, three steps of 0.2 s, 0.6 s in all.
    const float x = t.localScale().x;
    engine::Sequence s = Tweens::Sequence();
    s.Append(Tweens::Scale(t, x * scaleSmall, scaleDuration))
        .Append(Tweens::Scale(t, x * scaleLarge, scaleDuration))
        .Append(Tweens::Scale(t, x, scaleDuration))
        .SetTarget(t)
        .OnComplete([this] { IsScaleFinished = true; });
}

void JellyScaleAnimation::Unscale() {
    engine::Transform& t = Scalable();
    // From 1 the defaults swell to 1.2 in unScaleDuration, then shrink to 0 in scaleDuration.
    const float x = t.localScale().x;
    engine::Sequence s = Tweens::Sequence();
    s.Append(Tweens::Scale(t, x * scaleLarge, unScaleDuration))
        .Append(Tweens::Scale(t, 0.0f, scaleDuration))
        .SetTarget(t);
}

void JellyScaleAnimation::Shake() {
    Tweens::ShakeScale(Scalable(), shakeDuration, shakeStrength, vibrato, shakeRandomness, true);
}

void JellyScaleAnimation::OnDestroy() { Tweens::Kill(Scalable()); }

}  // namespace game
