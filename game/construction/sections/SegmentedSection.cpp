/*
 * Advances a section by one segment per ProcessSegment call, reading progress from the Staged
 * flags of the segments themselves.
 */
#include "game/construction/sections/SegmentedSection.h"

namespace game {

Segment* SegmentedSection::ProcessSegment(engine::Transform&) {
    Segment* s = NextUnstagedSegment();
    if (!s) {
        if (!completed_) FinishByProcessing();
        return nullptr;
    }
    s->Stage();
    ++stagedCount_;
    onSegmentStaged_.Invoke(*s);
    PlaySegmentEffects(*s);
    // Looked up afresh, so the call that stages the last segment also completes the section.
    if (!NextUnstagedSegment()) FinishByProcessing();
    return s;
}

void SegmentedSection::ResetSegments() {
    if (Ghost) Ghost->SetActive(false);
    SegmentList::UnstageAll(segments);
    segmentsCount_ = static_cast<int>(segments.size());
}

}  // namespace game
