/*
 * Counts the segments a stage builds and asks the drop system for one drop when the threshold is
 * reached.
 */
#include "game/rewards/droppers/StageOneTimeDropper.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/construction/stages/Stage.h"
#include "game/economy/drops/IDropSystem.h"

namespace game {

static const engine::ComponentRegistration<StageOneTimeDropper> STOREYLINE_UNIQUE_NAME(registration)("StageOneTimeDropper");

void StageOneTimeDropper::Awake() {
    if (!stage) stage = gameObject().GetComponent<Stage>();
}

void StageOneTimeDropper::Start() {
    if (Stage* s = stage.Get())
        staged_ = s->SegmentStaged.Subscribe([this](ISection&, Segment&, Stage&) { OnSegmentStaged(); });
}

void StageOneTimeDropper::OnSegmentStaged() {
    ++segmentsCounter;
    // With the default 5, four segments return here and the fifth goes on; dropped stops the sixth
    // and later.
    if (segmentsCounter < segmentsToDrop || dropped) return;
    // Set before the call, so the chance is spent even if the table gives nothing.
    dropped = true;
    if (DropSystem_ && stage) DropSystem_->OnStageDropSourceInvoked(*stage, type);
}

}  // namespace game
