#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
}

namespace game {

// A pointer picture that taps: it fades in tilted, presses down with a squeeze and a flash of the press
// colour, rises again and fades out; StartAnimation repeats the gesture (loops -1: for ever).
class UIPointerAnimation : public engine::Component {
public:
    engine::Ref<engine::Image> image;
    float showDuration = 0.4f;
    float hideDuration = 0.2f;
    float pressDuration = 0.4f;
    float upDuration = 0.4f;
    float upRotationAngle = -15;
    float pressRotationAngle = 10;
    engine::Color pressColor{0.8f, 0.8f, 0.8f, 1};

    void Awake() override;
    void OnDestroy() override { StopAnimation(); }
    void StartAnimation(int loops);
    void StopAnimation();
    bool playing() const { return showSequence_.IsActive(); }

    template <class R>
    static void Reflect(R& r) {
        r.Field("image", &UIPointerAnimation::image);
        r.Field("showDuration", &UIPointerAnimation::showDuration);
        r.Field("hideDuration", &UIPointerAnimation::hideDuration);
        r.Field("pressDuration", &UIPointerAnimation::pressDuration);
        r.Field("upDuration", &UIPointerAnimation::upDuration);
        r.Field("upRotationAngle", &UIPointerAnimation::upRotationAngle);
        r.Field("pressRotationAngle", &UIPointerAnimation::pressRotationAngle);
        r.Field("pressColor", &UIPointerAnimation::pressColor);
    }

private:
    engine::Color startColor_ = engine::Color::White();
    engine::Sequence showSequence_;
    engine::Sequence tapSequence_;
};

}  // namespace game
