/*
 * Shows built segments as an animated image fill, for a whole stage or for a single section. A
 * staged segment triggers Refresh, which recounts from the Staged flags and replaces the running
 * tween. Only the stage version puts its bar away at the end, through ShrinkBarAway; both stop
 * listening and kill their tween when destroyed.
 */
#include "game/construction/stages/StageProgress.h"

#include "engine/canvas/Graphic.h"
#include "engine/core/Reflection.h"
#include "engine/tween/Tweens.h"
#include "game/animations/ScaleAnimation.h"
#include "game/construction/sections/ISection.h"
#include "game/construction/sections/Segment.h"
#include "game/construction/stages/Stage.h"

#include <algorithm>

namespace game {

static const engine::ComponentRegistration<StageProgress> STOREYLINE_UNIQUE_NAME(stageRegistration)("StageProgress");
static const engine::ComponentRegistration<SectionProgress> STOREYLINE_UNIQUE_NAME(sectionRegistration)("SectionProgress");

engine::Tween TweenFill(engine::Image& image, int staged, int count, float duration) {
    // The tween runs on after this call, so both lambdas hold a Ref and check it instead of
    // keeping the raw image.
    engine::Ref<engine::Image> target(&image);
    return engine::Tweens::To([target] { return target ? target->fillAmount : 0.0f; },
                              [target](float v) {
                                  if (target) target->SetFillAmount(v);
                              },
                              SectionFill(staged, count), duration, engine::TweenTarget(image));
}

void StageProgress::Start() {
    if (!stage) return;
    connections_ += stage->SegmentStaged.Subscribe([this](ISection&, Segment&, Stage&) { Refresh(); });
    Refresh();
}

void StageProgress::OnDestroy() {
    connections_.Clear();
    fillAmountTween.Kill();
}

void StageProgress::Refresh() {
    const auto& segments = stage->Segments;
    const int count = static_cast<int>(segments.size());
    const int staged =
        static_cast<int>(std::count_if(segments.begin(), segments.end(), [](Segment* s) { return s->Staged; }));
    // Two live tweens would both write the fill, so the old one goes first; the new one starts
    // from the fill reached so far.
    fillAmountTween.Kill();
    if (progressIndicator) fillAmountTween = TweenFill(*progressIndicator, staged, count, fillDuration);
    if (staged >= count) HideBar();
}

void StageProgress::HideBar() {
    // Later refreshes of a full stage must not restart the shrink.
    if (hiding_) return;
    hiding_ = true;
    ShrinkBarAway(scaleAnimation.Get(), progressParent);
}

void ShrinkBarAway(ScaleAnimation* scaleAnimation, const engine::Ref<engine::GameObject>& bar) {
    // Holds its own copy of the reference, since it may run after this function has returned.
    auto off = [bar] {
        if (bar) bar->SetActive(false);
    };
    if (scaleAnimation)
        scaleAnimation->ScaleToZero(nullptr, off);
    else
        off();
}

void SectionProgress::Start() {
    section_ = gameObject().GetComponent<ISection>();
    if (!section_) return;
    // There is no first Refresh here, so the image keeps the fill it was set up with until a
    // segment is staged.
    connections_ += section_->OnSegmentStaged().Subscribe([this](Segment&) { Refresh(); });
}

void SectionProgress::OnDestroy() {
    connections_.Clear();
    fillAmountTween.Kill();
}

void SectionProgress::Refresh() {
    const auto segments = section_->Segments();
    const int staged =
        static_cast<int>(std::count_if(segments.begin(), segments.end(), [](Segment* s) { return s->Staged; }));
    fillAmountTween.Kill();
    if (progressIndicator)
        fillAmountTween = TweenFill(*progressIndicator, staged, static_cast<int>(segments.size()), fillDuration);
}

}  // namespace game
