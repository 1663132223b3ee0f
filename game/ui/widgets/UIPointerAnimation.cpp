/*
 * Plays a looping tap gesture on an image with nested tween sequences. Awake picks the image and
 * remembers its colour, StartAnimation resets the picture and builds the gesture from that colour,
 * and StopAnimation ends it and hides the picture.
 */
#include "game/ui/widgets/UIPointerAnimation.h"

#include "engine/canvas/Graphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/tween/Tweens.h"

namespace game {

static const engine::ComponentRegistration<UIPointerAnimation> STOREYLINE_UNIQUE_NAME(registration)("UIPointerAnimation");

void UIPointerAnimation::Awake() {
    if (!image) image = engine::Ref<engine::Image>(gameObject().GetComponent<engine::Image>());
    // Remembered before any animation touches the colour, as both the flash and the hidden state
    // are derived from it.
    if (auto* i = image.Get()) startColor_ = i->color;
}

void UIPointerAnimation::StartAnimation(int loops) {
    auto* picture = image.Get();
    if (!picture) return;
    // A restart must end the earlier run first, or both would drive the same transform and colour.
    showSequence_.Kill();
    tapSequence_.Kill();
    engine::Transform& t = picture->transform();
    t.SetLocalRotation(engine::Quaternion(1, 0, 0, 0));
    t.SetLocalScale({1, 1, 1});
    engine::Color hidden = startColor_;
    hidden.a = 0;
    picture->color = hidden;
    t.SetLocalRotation(engine::math::Euler({0, 0, upRotationAngle}));

    engine::Ref<engine::Image> ref(picture);
    // The tweens outlive this call, so they hold a checked reference instead of the raw picture
    // pointer.
    auto colorTo = [ref](engine::Color c, float d) {
        return engine::Tweens::To([ref] { return ref ? ref->color : engine::Color{}; },
                                  [ref](engine::Color v) {
                                      if (ref) ref->color = v;
                                  },
                                  c, d, engine::TweenTarget(*ref.Get()));
    };
    // Writes alpha alone, leaving the red, green and blue values as they are.
    auto alphaTo = [ref](float a, float d) {
        return engine::Tweens::To([ref] { return ref ? ref->color.a : 0.0f; },
                                  [ref](float v) {
                                      if (ref) ref->color.a = v;
                                  },
                                  a, d, engine::TweenTarget(*ref.Get()));
    };
    // The flash takes half of pressDuration each way, 0.2 + 0.2 at the default 0.4, so it lasts
    // exactly as long as the shake it is joined to.
    engine::Sequence press = engine::Tweens::Sequence();
    press.Append(colorTo(pressColor, pressDuration / 2).SetEase(engine::Ease::OutCubic))
        .Append(colorTo(startColor_, pressDuration / 2).SetEase(engine::Ease::OutCubic));

    // With the default durations one tap lasts 0.4 + 0.4 + 0.4 + 0.4 + 0.2 + 0.1 = 1.9; the last
    // 0.1 is a hidden pause between loops.
    tapSequence_ = engine::Tweens::Sequence();
    tapSequence_.Append(alphaTo(1, showDuration))
        .Append(engine::Tweens::LocalRotate(t, {0, 0, pressRotationAngle}, pressDuration))
        .Append(engine::Tweens::ShakeScale(t, pressDuration, 0.2f, 15, 90, true))
        .Join(press)
        .Append(engine::Tweens::LocalRotate(t, {0, 0, upRotationAngle}, upDuration).SetEase(engine::Ease::OutCubic))
        .Append(alphaTo(0, hideDuration))
        .AppendInterval(0.1f);
    tapSequence_.SetEase(engine::Ease::OutCubic);

    showSequence_ = engine::Tweens::Sequence();
    showSequence_.Append(tapSequence_).SetLoops(loops, engine::LoopType::Restart);
}

// Rotation and scale stay where the tap left them; StartAnimation resets both.
void UIPointerAnimation::StopAnimation() {
    showSequence_.Kill();
    tapSequence_.Kill();
    if (auto* picture = image.Get()) {
        engine::Color hidden = startColor_;
        hidden.a = 0;
        picture->color = hidden;
    }
}

}  // namespace game
