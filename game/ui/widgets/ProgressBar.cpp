/*
 * Keeps image fills in step with a progress value. A progress change runs through one path: it is
 * stored, mapped to a fill ratio, handed to UpdateView and then announced by events, whether it
 * came from Init or from a step of the tween.
 */
#include "game/ui/widgets/ProgressBar.h"

#include "engine/canvas/Graphic.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"
#include "engine/tween/Tweens.h"

#include <cmath>

namespace game {

static const engine::ComponentRegistration<ProgressBar> STOREYLINE_UNIQUE_NAME(barRegistration)("ProgressBar");
static const engine::ComponentRegistration<FilledImageProgressBar> STOREYLINE_UNIQUE_NAME(filledRegistration)("FilledImageProgressBar");

void ProgressBar::SetValue(float ratio) {
    if (auto* i = image.Get()) i->SetFillAmount(ratio);
}

float ProgressBar::Value() const {
    auto* i = image.Get();
    return i ? i->fillAmount : 0;
}

// Squeezes progress into the range from base to 1. With initialValue 0.01 and maximumValue 1,
// progress 0.5 gives 0.01 + 0.5 * 0.99 = 0.505; progress beyond the maximum stays at 1.
float AnimatedProgressBar::GetViewValue(float progress) const {
    if (maximumValue == 0) return 0;
    float base = engine::math::Clamp01(initialValue / maximumValue);
    return base + engine::math::Clamp01(progress / maximumValue) * (1 - base);
}

void AnimatedProgressBar::SetCurrentProgressTo(float progress) {
    currentProgress_ = progress;
    UpdateView(GetViewValue(progress));
    OnProgressUpdated.Invoke(currentProgress_);
    // Raised on each call that lands within 0.001 of the stored target.
    if (std::fabs(currentProgress_ - currentTargetValue_) < 0.001f) OnTargetValueReached.Invoke();
}

void AnimatedProgressBar::Init(float progress) {
    tween_.Kill();
    SetCurrentProgressTo(progress);
}

engine::Tween AnimatedProgressBar::UpdateProgressTo(float progress, float duration) {
    // Two live tweens would both write the progress, so the old one ends first; the new one starts
    // from wherever the bar stands.
    tween_.Kill();
    currentTargetValue_ = progress;
    tween_ = engine::Tweens::To([this] { return currentProgress_; },
                                             [this](float p) { SetCurrentProgressTo(p); }, progress, duration,
                                             engine::TweenTarget(*this))
                              .SetEase(updatingEase);
    return tween_;
}

void FilledImageProgressBar::UpdateView(float viewValue) {
    if (auto* line = progressLine.Get()) line->SetFillAmount(viewValue);
}

}  // namespace game
