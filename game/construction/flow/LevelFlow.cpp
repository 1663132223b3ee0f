/*
 * Drives the steps of a level in their listed order. It listens to each step's finish and opens
 * the next one, and development jumps go through GoTo, which sets every other step before the
 * target. The callbacks hold list indexes, so the list must keep its order and size after waking.
 */
#include "game/construction/flow/LevelFlow.h"

#include "game/construction/flow/LevelSegment.h"

namespace game {

static const engine::ComponentRegistration<LevelFlow> STOREYLINE_UNIQUE_NAME(registration)("LevelFlow");

void LevelFlow::Awake() {
    for (size_t i = 0; i < SegmentReferences.size(); ++i) {
        auto& reference = SegmentReferences[i];
        if (auto* segment = reference.Segment.Get())
            connections_ += segment->OnFinished.AddListener([this, i] { SegmentFinished(i); });
        connections_ += reference.OnGoTo.AddListener([this, i] { GoTo(static_cast<int>(i)); });
    }
}

void LevelFlow::SegmentFinished(size_t index) {
    // Only the very next step, and only while it is locked: one already open or done is left alone.
    if (index + 1 >= SegmentReferences.size()) return;
    auto* next = SegmentReferences[index + 1].Segment.Get();
    if (next && next->Status() == SegmentStatus::Locked) next->UnlockAndSave();
}

// An index outside the list does nothing. From finished, unlocked, locked, locked, GoTo(2) leaves
// step 0, finishes step 1, which already opens step 2 through SegmentFinished, locks step 3 and
// then unlocks step 2.
void LevelFlow::GoTo(int index) {
    if (index < 0 || static_cast<size_t>(index) >= SegmentReferences.size()) return;
    const size_t k = static_cast<size_t>(index);
    for (size_t j = 0; j < SegmentReferences.size(); ++j) {
        auto* segment = SegmentReferences[j].Segment.Get();
        if (!segment || j == k) continue;
        if (j < k) {
            if (segment->Status() == SegmentStatus::Unlocked) {
                segment->FinishAndSave();
            } else if (segment->Status() == SegmentStatus::Locked) {
                // Opened first so that its object is switched on and its OnUnlocked listeners run
                // before the finish. No save is needed here, since finishing saves.
                segment->Unlock();
                // Unlocking may already have finished it (its finisher was done).
                if (segment->Status() != SegmentStatus::Finished) segment->FinishAndSave();
            }
        } else {
            segment->LockAndSave();
        }
    }
    if (auto* target = SegmentReferences[k].Segment.Get()) target->UnlockAndSave();
}

}  // namespace game

