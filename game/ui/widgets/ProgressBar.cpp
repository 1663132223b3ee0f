#include "game/ui/widgets/ProgressBar.h"

#include "engine/canvas/Graphic.h"
#include "engine/core/Reflection.h"
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>

namespace game {

static const engine::ComponentRegistration<ProgressBar> plainRegistration("ProgressBar");
static const engine::ComponentRegistration<FilledImageProgressBar> filledRegistration("FilledImageProgressBar");

void ProgressBar::SetValue(float ratio) {
    if (auto* i = image.Get()) i->fillAmount = ratio;
}

float AnimatedProgressBar::GetViewValue(float progress) const {
    if (maximumValue == 0) return 0;
    const float base = std::clamp(initialValue / maximumValue, 0.0f, 1.0f);
    return base + std::clamp(progress / maximumValue, 0.0f, 1.0f) * (1 - base);
}

void AnimatedProgressBar::SetCurrentProgressTo(float progress) {
    currentProgress_ = progress;
    UpdateView(GetViewValue(progress));
    OnProgressUpdated.Invoke(currentProgress_);
    if (std::fabs(currentProgress_ - currentTargetValue_) < 0.001f) OnTargetValueReached.Invoke();
}

void AnimatedProgressBar::Init(float progress) {
    tween_.Kill();
    SetCurrentProgressTo(progress);
}

engine::Tween AnimatedProgressBar::UpdateProgressTo(float progress, float duration) {
    tween_.Kill();
    currentTargetValue_ = progress;
    tween_ = engine::Tweens::To([this] { return currentProgress_; }, [this](float p) { SetCurrentProgressTo(p); },
                                progress, duration, engine::TweenTarget(*this))
                 .SetEase(updatingEase);
    return tween_;
}

void FilledImageProgressBar::UpdateView(float viewValue) {
    if (auto* line = progressLine.Get()) line->fillAmount = viewValue;
}

}  // namespace game
