#pragma once

#include "engine/core/EditorEvent.h"
#include "engine/core/Event.h"
#include "game/construction/flow/ILevelSegmentFinisher.h"
#include "game/foundation/levelstate/LevelSaveable.h"
#include "game/foundation/tools/Interface.h"

#include <array>
#include <span>
#include <string_view>
#include <utility>

namespace game {

enum class SegmentStatus { Locked = 0, Unlocked = 1, Finished = 2 };
inline constexpr std::array<std::pair<std::string_view, SegmentStatus>, 3> kSegmentStatusNames{
        {{"Locked", SegmentStatus::Locked}, {"Unlocked", SegmentStatus::Unlocked}, {"Finished", SegmentStatus::Finished}}};
constexpr std::span<const std::pair<std::string_view, SegmentStatus>> EnumEntries(SegmentStatus) {
    return kSegmentStatusNames;
}

struct LevelSegmentState : LevelSaveableState {
    SegmentStatus Status = SegmentStatus::Locked;
    template <class R>
    static void Reflect(R& r) {
        r.Field("Status", &LevelSegmentState::Status);
    }
};

using LevelSegmentFinisherRef = Interface<ILevelSegmentFinisher>;

// One step of a level: locked (its object off, so whatever is placed under it is hidden), unlocked
// until its finisher says it is done, then finished. The status is kept per level.
class LevelSegment : public LevelSaveable<LevelSegmentState> {
public:
    template <class R>
    static void Reflect(R& r) {
        LevelSaveable::Reflect(r);
        r.Field("Status", &LevelSegment::status_);
        r.Field("OnUnlocked", &LevelSegment::OnUnlocked);
        r.Field("OnFinished", &LevelSegment::OnFinished);
        r.Field("OnLocked", &LevelSegment::OnLocked);
        r.Field("finisher", &LevelSegment::finisher);
        r.Method("Unlock", &LevelSegment::Unlock);
        r.Method("UnlockAndSave", &LevelSegment::UnlockAndSave);
        r.Method("Lock", &LevelSegment::Lock);
        r.Method("LockAndSave", &LevelSegment::LockAndSave);
        r.Method("Finish", &LevelSegment::Finish);
        r.Method("FinishAndSave", &LevelSegment::FinishAndSave);
    }

    SegmentStatus Status() const { return status_; }

    // Takes up the status it starts with: a finished step tells its listeners again, so whatever
    // they switch on after it is switched on again after a reload.
    void Start() override;
    void OnDestroy() override { finished_.Disconnect(); }

    void Unlock();
    void UnlockAndSave();
    void Lock();
    void LockAndSave();
    // Without a save: used when a restored step replays its finish.
    void Finish();
    void FinishAndSave();

    LevelSegmentState Serialize() override;
    void Deserialize(const LevelSegmentState& state) override;

    engine::EditorEvent OnUnlocked;
    engine::EditorEvent OnFinished;
    engine::EditorEvent OnLocked;
    LevelSegmentFinisherRef finisher;

private:
    SegmentStatus status_ = SegmentStatus::Locked;
    engine::Connection finished_;
};

}  // namespace game
