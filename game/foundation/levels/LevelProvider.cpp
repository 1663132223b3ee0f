/*
 * Keeps level progress and attempt counts, and restores both from the save within fixed bounds.
 * LevelProvider holds the reached number apart from the built Level, so moving on changes and
 * saves the number while the old Level stays until PrepareLevel. AttemptProvider counts from
 * signals: entering the game raises its counts, completing a level resets the attempt.
 */
#include "game/foundation/levels/LevelProvider.h"

#include "engine/core/Log.h"
#include "game/foundation/levels/LevelSignals.h"
#include "game/foundation/save/SaveRecords.h"

#include <algorithm>

namespace game {

static const SaveRecordRegistration<LevelSave> STOREYLINE_UNIQUE_NAME(levelSaveRecord)("LevelSave");
static const SaveRecordRegistration<LastAttemptSave> STOREYLINE_UNIQUE_NAME(lastAttemptSaveRecord)("LastAttemptSave");

// With level 4 built, MoveTo(5) makes ReachedLevelNumber 5 while CurrentLevelNumber stays 4 until
// PrepareLevel succeeds in building level 5.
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
    // Levels count from 1, so a saved 0 or -3 becomes 1.
    if (currentLevelNumber < 1) {
        engine::Log::Warning("LevelSave holds level {}; starting from level 1", record.Level);
        currentLevelNumber = 1;
    }
    // Far past any level order, and the next level's number must not overflow.
    constexpr int kHighestLevel = 1'000'000;
    if (currentLevelNumber > kHighestLevel) {
        engine::Log::Error("save: field 'LevelSave.Level' {} is beyond {}; it is taken as {}", record.Level, kHighestLevel,
                           kHighestLevel);
        currentLevelNumber = kHighestLevel;
    }
    // PrepareLevel leaves the old Level in place when there is no builder; dropping it first makes
    // CurrentLevelNumber fall back to the restored number.
    currentLevel_ = nullptr;
    PrepareLevel();
}

void AttemptProvider::Initialize() {
    SaveableComponent<LastAttemptSave>::Initialize();
    if (!signalBus_) return;
    // Entering a level three times and then completing it takes the attempt from 3 to 0, while the
    // overall count keeps its 3. The next entry makes them 1 and 4.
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
    // Counted up once per start: bounded so that no count overflows.
    constexpr int kMostAttempts = 1'000'000'000;
    // Each count is limited separately: -5 becomes 0 and 2,000,000,000 becomes 1,000,000,000,
    // while the other field keeps its own value.
    auto bounded = [&](int value, const char* field) {
        if (value >= 0 && value <= kMostAttempts) return value;
        engine::Log::Error("save: field 'LastAttemptSave.{}' {} is outside 0 to {}; it is taken as {}", field, value,
                           kMostAttempts, std::clamp(value, 0, kMostAttempts));
        return std::clamp(value, 0, kMostAttempts);
    };
    overallStartedLevels_ = bounded(record.OverallStartedLevels, "OverallStartedLevels");
    currentAttempt_ = bounded(record.Attempt, "Attempt");
    engine::Log::Info("Attempts: {} at the current level, {} levels started", currentAttempt_, overallStartedLevels_);
}

}  // namespace game
