#pragma once

#include "engine/canvas/Canvas.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

#include <functional>

namespace game {

// One part of a screen that appears in turn with the others (see FadersSequence). Unlike a window's
// fader it hands back its animation, so that the caller can place it on a timeline.
class SequenceUIFader : public engine::Component {
public:
    // Called on every fader before any of them fades in.
    virtual void Prepare() {}
    virtual engine::Sequence FadeIn(std::function<void()> onFinished) = 0;
    virtual engine::Sequence FadeOut(std::function<void()> onFinished) = 0;
};

// Grows from a smaller scale with an overshoot while its group fades in; shrinks a little and fades
// out.
class SequenceBumpFader : public SequenceUIFader {
public:
    float scale = 0.8f;
    float duration = 0.2f;
    engine::Ease ease = engine::Ease::OutBack;
    engine::Ref<engine::CanvasGroup> canvasGroup;

    void Awake() override;
    engine::Sequence FadeIn(std::function<void()> onFinished) override;
    engine::Sequence FadeOut(std::function<void()> onFinished) override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("scale", &SequenceBumpFader::scale);
        r.Field("duration", &SequenceBumpFader::duration);
        r.Field("ease", &SequenceBumpFader::ease);
        r.Field("canvasGroup", &SequenceBumpFader::canvasGroup);
    }

private:
    engine::CanvasGroup& Group();
};

}  // namespace game
