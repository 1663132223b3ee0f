#pragma once

#include "engine/canvas/Canvas.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

#include <functional>

namespace game {

// Shows and hides a window. Each call starts the animation and calls onFinished (when set) once it has
// completed. Starting one direction drops a fade of the other that is still running, so a window
// closed while fading in never reports that it opened.
class UIFader : public engine::Component {
public:
    virtual void FadeIn(std::function<void()> onFinished) = 0;
    virtual void FadeOut(std::function<void()> onFinished) = 0;
};

// Instant.
class DefaultFader : public UIFader {
public:
    void FadeIn(std::function<void()> onFinished) override {
        if (onFinished) onFinished();
    }
    void FadeOut(std::function<void()> onFinished) override {
        if (onFinished) onFinished();
    }
};

// Rises from delta units below into place and sinks back on closing (the other way with invert).
class BottomUpFader : public UIFader {
public:
    bool invert = false;
    float duration = 0.2f;
    int delta = 0;

    void Awake() override;
    void FadeIn(std::function<void()> onFinished) override;
    void FadeOut(std::function<void()> onFinished) override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("invert", &BottomUpFader::invert);
        r.Field("duration", &BottomUpFader::duration);
        r.Field("delta", &BottomUpFader::delta);
    }

private:
    engine::Tween tween_;
};

// Grows from a smaller scale with an overshoot while the group fades in; shrinks a little and fades
// out on closing.
class BumpFader : public UIFader {
public:
    float scale = 0.8f;
    float duration = 0.2f;
    engine::Ease ease = engine::Ease::OutBack;
    engine::Ref<engine::CanvasGroup> canvasGroup;

    void Awake() override;
    void FadeIn(std::function<void()> onFinished) override;
    void FadeOut(std::function<void()> onFinished) override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("scale", &BumpFader::scale);
        r.Field("duration", &BumpFader::duration);
        r.Field("ease", &BumpFader::ease);
        r.Field("canvasGroup", &BumpFader::canvasGroup);
    }

private:
    void KillRunning();
    engine::Tween scaleTween_, fadeTween_;
};

class AlphaFader : public UIFader {
public:
    engine::Ref<engine::CanvasGroup> canvasGroup;
    float duration = 1;
    engine::Ease ease = engine::Ease::Linear;

    void Awake() override;
    void FadeIn(std::function<void()> onFinished) override;
    void FadeOut(std::function<void()> onFinished) override;

    template <class R>
    static void Reflect(R& r) {
        r.Field("canvasGroup", &AlphaFader::canvasGroup);
        r.Field("duration", &AlphaFader::duration);
        r.Field("ease", &AlphaFader::ease);
    }

private:
    engine::Tween tween_;
};

// Canvas-group fades shared by the faders.
struct FadeExtensions {
    // Activates the group's object, sets alpha 0 and tweens it to 1.
    static engine::Tween FadeIn(engine::CanvasGroup& group, float duration);
    // Tweens alpha to 0 from 1 (set when the tween starts) and deactivates the object at the end; a
    // completion set by the caller replaces that deactivation.
    static engine::Tween FadeOut(engine::CanvasGroup& group, float duration);
    // The group's alpha to end from wherever it is when the tween starts; the group is the target.
    static engine::Tween AlphaTo(engine::CanvasGroup& group, float end, float duration);
    // The group held, else the object's own, else one added to the object; held from then on.
    static engine::CanvasGroup& GroupOf(engine::Ref<engine::CanvasGroup>& group, engine::GameObject& object);
};

}  // namespace game
