/*
 * Runs fades on one graphic and keeps the latest tween in a field, so that the next fade, or the
 * destruction of the component, can kill it. Without a graphic a fade returns an empty tween and
 * leaves the running one alone.
 */
#include "game/animations/TextFadeAnimation.h"

#include "engine/canvas/Graphic.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/ui/animations/TextAnimations.h"

namespace game {

static const engine::ComponentRegistration<TextFadeAnimation> STOREYLINE_UNIQUE_NAME(registration)("TextFadeAnimation");

void TextFadeAnimation::Awake() {
    if (!text) text = engine::Ref(gameObject().GetComponent<engine::Graphic>());
}

void TextFadeAnimation::OnEnable() {
    if (fadeInOnEnable) FadeInFromZero();
}

engine::Tween TextFadeAnimation::FadeInFromZero() { return Fade(0, 1); }

engine::Tween TextFadeAnimation::Fade(float initial, float target) {
    engine::Graphic* g = text.Get();
    if (!g) return {};
    // Killed before the next one is made, so that two tweens do not drive the same graphic.
    tween.Kill();
    tween = TextAnimations().Fade(*g, initial, target, duration, ease);
    return tween;
}

engine::Tween TextFadeAnimation::FadeOutToZero() {
    engine::Graphic* g = text.Get();
    if (!g) return {};
    tween.Kill();
    tween = TextAnimations().FadeTo(*g, 0, duration, ease);
    return tween;
}

}  // namespace game
