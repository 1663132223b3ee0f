/*
 * Builds tweens for a graphic's alpha and joins them with a rise into two ready sequences. Both
 * sequences rest on Fade, which writes the starting alpha during the call, and the second also on
 * FadeTo, which leaves the alpha alone until it runs.
 */
#include "game/ui/animations/TextAnimations.h"

#include "engine/canvas/Graphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tweens.h"

namespace game {

engine::Tween TextAnimations::Fade(engine::Graphic& text, float initial, float target, float duration,
                                   engine::Ease ease) {
    text.color.a = initial;
    return FadeTo(text, target, duration, ease);
}

engine::Tween TextAnimations::FadeTo(engine::Graphic& text, float target, float duration, engine::Ease ease) {
    // The lambdas capture a pointer because the tween has to read and write the live graphic, not
    // a copy.
    engine::Graphic* g = &text;
    return engine::Tweens::To([g] { return g->color.a; }, [g](float a) { g->color.a = a; }, target, duration,
                              engine::TweenTarget(text))
        .SetEase(ease);
}

engine::Sequence TextAnimations::MoveUpWithFade(engine::Graphic& text, float moveHeight, float moveDuration,
                                               float fadeDuration, engine::Ease ease, std::function<void()> callBack) {
    engine::Transform& t = text.transform();
    engine::Sequence sequence = engine::Tweens::Sequence();
    // Each fade sets its starting alpha now, in this order: the text is opaque when the sequence starts.
    sequence.Append(engine::Tweens::MoveY(t, t.position().y + moveHeight, moveDuration).SetEase(ease))
        .Join(Fade(text, 0, 1, 0.1f, ease))
        .Join(Fade(text, 1, 0, fadeDuration, ease));
    sequence.OnComplete([done = std::move(callBack)] {
        // An empty std::function throws when called, so callers may pass none.
        if (done) done();
    });
    return sequence;
}

engine::Sequence TextAnimations::FadeInThenMoveUp(engine::Graphic& text, float moveHeight, float moveDuration,
                                                 float fadeDuration, float delayBeforeMove, engine::Ease ease,
                                                 std::function<void()> callBack) {
    engine::Transform& t = text.transform();
    engine::Sequence sequence = engine::Tweens::Sequence();
    // The last step uses FadeTo because Fade would set the alpha to 1 during this call, undoing
    // the 0 just set and showing the text before its fade-in. The target height is also fixed now:
    // a text at y 100 with moveHeight 50 rises to 150, even if something moves it during the
    // delay.
    sequence.Append(Fade(text, 0, 1, 0.1f, ease))
        .AppendInterval(delayBeforeMove)
        .Append(engine::Tweens::MoveY(t, t.position().y + moveHeight, moveDuration).SetEase(ease))
        .Join(FadeTo(text, 0, fadeDuration, ease));
    sequence.OnComplete([done = std::move(callBack)] {
        if (done) done();
    });
    return sequence;
}

}  // namespace game
