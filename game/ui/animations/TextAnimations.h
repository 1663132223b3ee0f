#pragma once

#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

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
};

}  // namespace game
