#include "game/foundation/levels/LevelProvider.h"

#include "engine/core/Log.h"
#include "game/foundation/levels/LevelSignals.h"
#include "game/foundation/save/SaveRecords.h"

namespace game {

static const SaveRecordRegistration<LevelSave> levelSaveRecord("LevelSave");
static const SaveRecordRegistration<LastAttemptSave> lastAttemptSaveRecord("LastAttemptSave");

void LevelProvider::MoveTo(int levelNumber) {
    currentLevelNumber = levelNumber;
    ScheduleSave();
}

void LevelProvider::PrepareLevel() {
    if (!LevelBuilder) {
        engine::Log::Error("LevelProvider has no level builder: level {} is not built", currentLevelNumber);
        return;
    }
    // Null when the order cannot serve the number: nothing is started in place of a level that does not exist.
    currentLevel_ = LevelBuilder->BuildLevel(currentLevelNumber);
}

LevelSave LevelProvider::Serialize() {
    LevelSave save;
    save.Level = currentLevelNumber;
    return save;
}

void LevelProvider::Deserialize(const LevelSave& record, SaveTime) {
    currentLevelNumber = record.Level;
    if (currentLevelNumber < 1) {
        engine::Log::Warning("LevelSave holds level {}; starting from level 1", record.Level);
        currentLevelNumber = 1;
    }
    currentLevel_ = nullptr;
    PrepareLevel();
}

void AttemptProvider::Initialize() {
    SaveableComponent<LastAttemptSave>::Initialize();
    if (!signalBus_) return;
    subscriptions_ += signalBus_->Subscribe<SwitchingToGame>([this] {
        ++currentAttempt_;
        ++overallStartedLevels_;
        ScheduleSave();
    });
    subscriptions_ += signalBus_->Subscribe<LevelCompleted>([this] {
        currentAttempt_ = 0;
        ScheduleSave();
    });
}

LastAttemptSave AttemptProvider::Serialize() {
    LastAttemptSave save;
    save.OverallStartedLevels = overallStartedLevels_;
    save.Attempt = currentAttempt_;
    return save;
}

void AttemptProvider::Deserialize(const LastAttemptSave& record, SaveTime) {
    overallStartedLevels_ = record.OverallStartedLevels;
    currentAttempt_ = record.Attempt;
    engine::Log::Info("Attempts: {} at the current level, {} levels started", currentAttempt_, overallStartedLevels_);
}

}  // namespace game
