/*
 * Fades a canvas group, alone or together with a rise that comes from the injected BaseAnimations.
 * Animations must be set before MoveUpAndFade is called; Fade does not need it.
 */
#include "game/ui/animations/UIAnimations.h"

#include "engine/canvas/Canvas.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/animations/BaseAnimations.h"
#include "game/ui/windows/UIFader.h"

namespace game {

engine::Tween UIAnimations::Fade(engine::CanvasGroup& group, float initialAlpha, float targetAlpha, float duration,
                                 engine::Ease ease) {
    group.alpha = initialAlpha;
    return FadeExtensions::AlphaTo(group, targetAlpha, duration).SetEase(ease);
}

engine::Sequence UIAnimations::MoveUpAndFade(engine::CanvasGroup& group, float moveHeight, float moveDuration,
                                             float fadeDuration, float delayBeforeMove, engine::Ease ease,
                                             std::function<void()> callBack) {
    engine::Sequence sequence = engine::Tweens::Sequence();
    // Fade sets the alpha to 1 while the sequence is being built, so the group is fully visible
    // during the delay. With a delay of 0.5, a move of 1 and a fade of 0.3, it is invisible at 0.8
    // and the sequence ends at 1.5.
    sequence.AppendInterval(delayBeforeMove)
        .Append(Animations->MoveUp(group.transform(), moveHeight, moveDuration, ease))
        .Join(Fade(group, 1, 0, fadeDuration, ease));
    sequence.OnComplete([done = std::move(callBack)] {
        if (done) done();
    });
    return sequence;
}

}  // namespace game
