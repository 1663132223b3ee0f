#include "game/ui/animations/TextAnimations.h"

#include "engine/canvas/Graphic.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tweens.h"

namespace game {

engine::Tween TextAnimations::Fade(engine::Graphic& text, float initial, float target, float duration,
                                   engine::Ease ease) {
    text.color.a = initial;
    return FadeTo(text, target, duration, ease);
}

engine::Tween TextAnimations::FadeTo(engine::Graphic& text, float target, float duration, engine::Ease ease) {
    engine::Graphic* g = &text;
    return engine::Tweens::To([g] { return g->color.a; }, [g](float a) { g->color.a = a; }, target, duration,
                              engine::TweenTarget(text))
        .SetEase(ease);
}

}  // namespace game
