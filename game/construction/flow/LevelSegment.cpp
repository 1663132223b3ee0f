/*
 * Runs one step of a level through locked, unlocked and finished, and tells listeners of each
 * change. Status is set before the matching event, so a listener that reads it sees the new value.
 * Unlocking connects the step to its finisher, and locking or FinishAndSave drops that connection.
 * The variants that save do so after the change and its events.
 */
#include "game/construction/flow/LevelSegment.h"

#include "engine/core/GameObject.h"
#include "game/foundation/save/SaveTypes.h"

namespace game {

static const engine::ComponentRegistration<LevelSegment> STOREYLINE_UNIQUE_NAME(registration)("LevelSegment");
static const SaveTypeRegistration<LevelSaveableState, LevelSegmentState> STOREYLINE_UNIQUE_NAME(stateType)(
        "Storeyline.LevelSegmentState, Storeyline");

void LevelSegment::Start() {
    switch (status_) {
        // Only the event is replayed: the object's active state is left as it is and nothing is
        // saved.
        case SegmentStatus::Finished: OnFinished.Invoke(); break;
        case SegmentStatus::Unlocked: Unlock(); break;
        case SegmentStatus::Locked: Lock(); break;
    }
}

void LevelSegment::Lock() {
    // A locked step must not be finished by a finisher it was listening to before.
    finished_.Disconnect();
    gameObject().SetActive(false);
    status_ = SegmentStatus::Locked;
    OnLocked.Invoke();
}

void LevelSegment::Unlock() {
    gameObject().SetActive(true);
    status_ = SegmentStatus::Unlocked;
    OnUnlocked.Invoke();
    auto* f = finisher.Item();
    if (!f) return;
    // A finisher that is already done will not raise its event again, so waiting for it would
    // leave the step open for good. Listeners hear OnUnlocked first, then OnFinished.
    if (f->Finished()) {
        FinishAndSave();
        return;
    }
    // Listened to once, however often the step is unlocked.
    finished_ = f->OnFinished().Subscribe([this] { FinishAndSave(); });
}

void LevelSegment::UnlockAndSave() {
    engine::Log::Info("Level step '{}' opens", gameObject().name());
    Unlock();
    ScheduleSave();
}

void LevelSegment::LockAndSave() {
    Lock();
    ScheduleSave();
}

void LevelSegment::Finish() {
    status_ = SegmentStatus::Finished;
    OnFinished.Invoke();
}

void LevelSegment::FinishAndSave() {
    engine::Log::Info("Level step '{}' done", gameObject().name());
    // When the step is finished by other means, such as a jump in the flow, a later event from its
    // finisher must not finish it twice.
    finished_.Disconnect();
    status_ = SegmentStatus::Finished;
    OnFinished.Invoke();
    ScheduleSave();
}

LevelSegmentState LevelSegment::Serialize() {
    LevelSegmentState state;
    state.Status = status_;
    return state;
}

// Stores the status without raising events; Start acts on it afterwards. A saved value of 3
// matches no case, so status_ is unchanged.
void LevelSegment::Deserialize(const LevelSegmentState& state) {
    switch (state.Status) {
        case SegmentStatus::Locked:
        case SegmentStatus::Unlocked:
        case SegmentStatus::Finished: status_ = state.Status; break;
        default: engine::Log::Warning("Level step \"{}\": saved status {} is unknown; it keeps its own", Id(),
                                      static_cast<int>(state.Status));
    }
}

}  // namespace game
