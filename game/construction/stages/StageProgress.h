#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
}

namespace game {

class ISection;
class ScaleAnimation;
class Stage;

// The share of a stage's segments built, as a fill of its image.
class StageProgress : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("stage", &StageProgress::stage)
            .Field("scaleAnimation", &StageProgress::scaleAnimation)
            .Field("progressIndicator", &StageProgress::progressIndicator)
            .Field("progressParent", &StageProgress::progressParent)
            .Field("fillDuration", &StageProgress::fillDuration);
    }

    void Start() override;
    void OnDestroy() override;

    engine::Ref<Stage> stage;
    engine::Ref<ScaleAnimation> scaleAnimation;
    engine::Ref<engine::Image> progressIndicator;
    // The bar, which shrinks away once the stage is built.
    engine::Ref<engine::GameObject> progressParent;
    float fillDuration = 0.5f;

private:
    void Refresh();
    void HideBar();

    engine::Tween fillAmountTween;
    bool hiding_ = false;
    engine::Connections connections_;
};

// The share of one section's segments built; the bar stays when it is full.
class SectionProgress : public engine::Component {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Field("progressIndicator", &SectionProgress::progressIndicator)
            .Field("fillDuration", &SectionProgress::fillDuration);
    }

    void Start() override;
    void OnDestroy() override;

    engine::Ref<engine::Image> progressIndicator;
    float fillDuration = 0.5f;

private:
    void Refresh();

    ISection* section_ = nullptr;
    engine::Tween fillAmountTween;
    engine::Connections connections_;
};

// Tweens an image's fill to a share of built segments; a count of zero reads as full.
engine::Tween TweenFill(engine::Image& image, int staged, int count, float duration);
// Shrinks a full bar away and then switches it off; at once without a scale animation.
void ShrinkBarAway(ScaleAnimation* scaleAnimation, const engine::Ref<engine::GameObject>& bar);

}  // namespace game
