#pragma once

#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

#include <functional>

namespace engine {
class Graphic;
}

namespace game {

// Fades of UI texts (any graphic's alpha).
class TextAnimations {
public:
    // The alpha becomes initial at once; the returned tween takes it to target.
    engine::Tween Fade(engine::Graphic& text, float initial, float target, float duration, engine::Ease ease);
    // From the alpha the text has when the tween starts.
    engine::Tween FadeTo(engine::Graphic& text, float target, float duration, engine::Ease ease);
    // Raises the text by moveHeight while, in parallel, it shows in a tenth of a second and fades out over
    // fadeDuration; callBack runs at the end.
    engine::Sequence MoveUpWithFade(engine::Graphic& text, float moveHeight, float moveDuration, float fadeDuration,
                                    engine::Ease ease, std::function<void()> callBack);
    // Shows the text in a tenth of a second, holds delayBeforeMove, then raises it by moveHeight while it
    // fades out; callBack runs at the end.
    engine::Sequence FadeInThenMoveUp(engine::Graphic& text, float moveHeight, float moveDuration, float fadeDuration,
                                      float delayBeforeMove, engine::Ease ease, std::function<void()> callBack);
};

}  // namespace game
