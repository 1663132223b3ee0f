/*
 * Declares a component with three scale effects, whose settings and methods are also open to
 * reflection. IsScaleFinished is the state that Scale works by: it is cleared when a bounce starts
 * and set again when the bounce completes.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace game {

// A squash-and-stretch bounce. A bounce never starts while another runs: calls during one are dropped.
class JellyScaleAnimation : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("IsScaleFinished", &JellyScaleAnimation::IsScaleFinished)
            .Field("scalable", &JellyScaleAnimation::scalable)
            .Field("scaleSmall", &JellyScaleAnimation::scaleSmall)
            .Field("scaleLarge", &JellyScaleAnimation::scaleLarge)
            .Field("scaleDuration", &JellyScaleAnimation::scaleDuration)
            .Field("unScaleDuration", &JellyScaleAnimation::unScaleDuration)
            .Field("shakeDuration", &JellyScaleAnimation::shakeDuration)
            .Field("shakeStrength", &JellyScaleAnimation::shakeStrength)
            .Field("vibrato", &JellyScaleAnimation::vibrato)
            .Field("shakeRandomness", &JellyScaleAnimation::shakeRandomness)
            .Method("Scale", &JellyScaleAnimation::Scale)
            .Method("Unscale", &JellyScaleAnimation::Unscale)
            .Method("Shake", &JellyScaleAnimation::Shake);
    }

    // Ends at the size the object had at the call, so the bounce leaves it unchanged.
    void Scale();
    // Swells, then shrinks to nothing.
    void Unscale();
    // Neither reads nor sets IsScaleFinished, and the same holds for Unscale, so only Scale drops
    // calls.
    void Shake();
    void OnDestroy() override;

    // This object when not set.
    engine::Transform& Scalable() const;

    // True at first, or the first bounce would be dropped.
    bool IsScaleFinished = true;
    engine::Ref<engine::GameObject> scalable;
    // This and scaleLarge are factors of the current size, not sizes: an object at 2 goes to 1.6,
    // then 2.4.
    float scaleSmall = 0.8f;
    float scaleLarge = 1.2f;
    float scaleDuration = 0.2f;
    float unScaleDuration = 0.2f;
    float shakeDuration = 0.8f;
    float shakeStrength = 1;
    int vibrato = 10;
    float shakeRandomness = 90;
};

}  // namespace game
