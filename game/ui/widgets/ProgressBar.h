/*
 * Declares a plain fill bar and an animated one that splits the work in two: the abstract base
 * turns progress into a ratio and raises the events, while a subclass only draws the ratio in
 * UpdateView.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
}

namespace game {

// A ratio shown as the fill of an image.
class ProgressBar : public engine::Component {
public:
    engine::Ref<engine::Image> image;

    void SetValue(float ratio);
    // SetValue(3, 4) fills 0.75; a zero max empties the bar instead of dividing by zero.
    void SetValue(float current, float max) { SetValue(max != 0 ? current / max : 0); }
    float Value() const;

    template <class R>
    static void Reflect(R& r) {
        r.Field("image", &ProgressBar::image);
    }
};

// A bar whose logical progress moves with a tween and that never looks empty once shown: progress 0
// shows initialValue of the bar.
class AnimatedProgressBar : public engine::Component {
public:
    float CurrentProgress = 0;
    // In the units of maximumValue, since it is divided by it: with a maximum of 200, a value of 2
    // starts the bar at 0.01.
    float initialValue = 0.01f;
    float maximumValue = 1;
    float updatingDuration = 0.5f;
    engine::Ease updatingEase = engine::Ease::InOutQuad;

    engine::Event<> OnTargetValueReached;
    engine::Event<float> OnProgressUpdated;

    float GetViewValue(float progress) const;
    void SetCurrentProgressTo(float progress);
    void Init(float progress);
    engine::Tween UpdateProgressTo(float progress) { return UpdateProgressTo(progress, updatingDuration); }
    engine::Tween UpdateProgressTo(float progress, float duration);

    void OnDestroy() override { currentUpdateTween_.Kill(); }

    template <class R>
    static void Reflect(R& r) {
        r.Field("initialValue", &AnimatedProgressBar::initialValue)
            .Field("maximumValue", &AnimatedProgressBar::maximumValue)
            .Field("updatingDuration", &AnimatedProgressBar::updatingDuration)
            .Field("updatingEase", &AnimatedProgressBar::updatingEase);
    }

protected:
    // Receives the mapped ratio, between 0 and 1, not the raw progress.
    virtual void UpdateView(float viewValue) = 0;

private:
    // Set by UpdateProgressTo alone; Init leaves it as it was.
    float currentTargetValue_ = 0;
    engine::Tween currentUpdateTween_;
};

// Draws the ratio as the fill of progressLine; with no image set, progress and events still run.
class FilledImageProgressBar : public AnimatedProgressBar {
public:
    engine::Ref<engine::Image> progressLine;

    template <class R>
    static void Reflect(R& r) {
        // This Reflect hides the base one, so the base fields are listed only through this call.
        AnimatedProgressBar::Reflect(r);
        r.Field("progressLine", &FilledImageProgressBar::progressLine);
    }

protected:
    void UpdateView(float viewValue) override;
};

}  // namespace game
