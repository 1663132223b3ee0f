#pragma once

#include "engine/core/Reflection.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "game/animations/BaseAnimations.h"

#include <functional>

namespace engine {
class CanvasGroup;
}

namespace game {

// Fades and rises of whole canvas groups, for window parts that come and go together.
class UIAnimations {
public:
    // The alpha becomes initialAlpha at once; the returned tween takes it to targetAlpha.
    engine::Tween Fade(engine::CanvasGroup& group, float initialAlpha, float targetAlpha, float duration,
                       engine::Ease ease);
    // After delayBeforeMove the group rises by moveHeight while it fades out; callBack runs at the end.
    engine::Sequence MoveUpAndFade(engine::CanvasGroup& group, float moveHeight, float moveDuration, float fadeDuration,
                                   float delayBeforeMove, engine::Ease ease, std::function<void()> callBack);

    template <class R>
    static void Reflect(R& r) {
        r.Inject(&UIAnimations::Animations);
    }

    game::BaseAnimations* Animations = nullptr;
};

}  // namespace game
