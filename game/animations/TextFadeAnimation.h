#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {
class Graphic;
}

namespace game {

// Fades a text of its own object in or out; a new fade ends the running one.
class TextFadeAnimation : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("text", &TextFadeAnimation::text)
            .Field("duration", &TextFadeAnimation::duration)
            .Field("ease", &TextFadeAnimation::ease)
            .Field("fadeInOnEnable", &TextFadeAnimation::fadeInOnEnable)
            .Method("FadeInFromZeroVoid", &TextFadeAnimation::FadeInFromZeroVoid);
    }

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override { tween.Kill(); }

    engine::Tween FadeInFromZero();
    engine::Tween Fade(float initial, float target);
    engine::Tween FadeOutToZero();
    void FadeInFromZeroVoid() { FadeInFromZero(); }

    // The graphic on this object when not set.
    engine::Ref<engine::Graphic> text;
    float duration = 1;
    engine::Ease ease = engine::Ease::InOutSine;
    bool fadeInOnEnable = true;
    engine::Tween tween;
};

}  // namespace game
