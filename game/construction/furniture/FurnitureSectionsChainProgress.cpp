/*
 * Adds up staged and total pieces over the chain's sections and tweens the bar's fill to match.
 * Complete is reached either when the two counts meet or when the chain reports that it is done
 * after a restore; completing_ makes sure the bar shrinks once.
 */
#include "game/construction/furniture/FurnitureSectionsChainProgress.h"

#include "engine/canvas/Graphic.h"
#include "engine/core/Reflection.h"
#include "game/animations/ScaleAnimation.h"
#include "game/construction/furniture/FurnitureSectionsChain.h"
#include "game/construction/stages/StageProgress.h"

namespace game {

static const engine::ComponentRegistration<FurnitureSectionsChainProgress> STOREYLINE_UNIQUE_NAME(registration)(
    "FurnitureSectionsChainProgress");

void FurnitureSectionsChainProgress::Start() {
    auto* c = chain.Get();
    if (!c) return;
    for (auto& section : c->sections) {
        if (!section) continue;
        connections_ += section->OnSegmentStaged().Subscribe([this](Segment&) { UpdateProgress(); });
        connections_ += section->OnAutoCompleted.Subscribe([this] { TryComplete(); });
    }
    // Pieces may have been staged or restored before Start, and no event will come for those.
    UpdateProgress();
    TryComplete();
}

void FurnitureSectionsChainProgress::OnDestroy() {
    connections_.Clear();
    fillAmountTween.Kill();
}

void FurnitureSectionsChainProgress::UpdateProgress() {
    auto* c = chain.Get();
    if (!c) return;
    int staged = 0, count = 0;
    for (auto& section : c->sections) {
        if (!section) continue;
        staged += section->StagedCount();
        count += section->SegmentsCount();
    }
    // The earlier tween must stop first, or two would drive the same fill.
    fillAmountTween.Kill();
    if (progressIndicator) fillAmountTween = TweenFill(*progressIndicator, staged, count, fillDuration);
    // Sections of 4 and 6 pieces with 4 and 3 staged give 7 of 10, so the bar stays; 0 of 0 also
    // counts as complete.
    if (staged == count) Complete();
}

void FurnitureSectionsChainProgress::TryComplete() {
    // CheckCompletion is more than a question: when all pieces are in, it also hides the chain's
    // block box.
    if (auto* c = chain.Get(); c && c->CheckCompletion()) Complete();
}

void FurnitureSectionsChainProgress::Complete() {
    if (completing_) return;
    completing_ = true;
    ShrinkBarAway(scaleAnimation.Get(), progressParent);
}

}  // namespace game
