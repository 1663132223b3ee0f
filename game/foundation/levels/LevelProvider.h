#pragma once

#include "engine/core/Event.h"
#include "engine/di/SignalBus.h"
#include "game/foundation/levels/Level.h"
#include "game/foundation/save/Saveable.h"

#include <memory>

namespace game {

struct LevelSave : ISaveComponent {
    int Level = 1;

    template <class R>
    static void Reflect(R& r) {
        r.Field("Level", &LevelSave::Level);
    }
};

class ILevelProvider {
public:
    virtual ~ILevelProvider() = default;
    // The number of the level that is built; after MoveTo it stays the old one until PrepareLevel.
    virtual int CurrentLevelNumber() const = 0;
    // The number the player has reached: after MoveTo already the new one, before it is built.
    virtual int ReachedLevelNumber() const { return CurrentLevelNumber(); }
    virtual std::shared_ptr<const Level> CurrentLevel() const = 0;
    virtual void MoveToNext() = 0;
    virtual void MoveTo(int levelNumber) = 0;
    virtual void PrepareLevel() = 0;
};

// Keeps the current level number in the save and builds the Level for it.
class LevelProvider : public SaveableComponent<LevelSave>, public ILevelProvider {
public:
    template <class R>
    static void Reflect(R& r) {
        SaveableComponent<LevelSave>::Reflect(r);
        r.Inject(&LevelProvider::LevelBuilder);
    }

    int CurrentLevelNumber() const override { return currentLevel_ ? currentLevel_->LevelNumber : currentLevelNumber; }
    int ReachedLevelNumber() const override { return currentLevelNumber; }
    std::shared_ptr<const Level> CurrentLevel() const override { return currentLevel_; }
    void MoveToNext() override { MoveTo(currentLevelNumber + 1); }
    void MoveTo(int levelNumber) override;
    void PrepareLevel() override;

    LevelSave Serialize() override;
    void Deserialize(const LevelSave& record, SaveTime saveTimeUtc) override;
    std::string SaveableName() const override { return "LevelProvider"; }

    ILevelBuilder* LevelBuilder = nullptr;

private:
    std::shared_ptr<const Level> currentLevel_;
    int currentLevelNumber = 1;
};

struct LastAttemptSave : ISaveComponent {
    int OverallStartedLevels = 0;
    int Attempt = 0;

    template <class R>
    static void Reflect(R& r) {
        r.Field("OverallStartedLevels", &LastAttemptSave::OverallStartedLevels);
        r.Field("Attempt", &LastAttemptSave::Attempt);
    }
};

class IAttemptProvider {
public:
    virtual ~IAttemptProvider() = default;
    // Times the current level has been entered (1 on the first play).
    virtual int CurrentAttempt() const = 0;
    // Plays over the whole game.
    virtual int OverallStartedLevels() const = 0;
};

class AttemptProvider : public SaveableComponent<LastAttemptSave>, public IAttemptProvider {
public:
    template <class R>
    static void Reflect(R& r) {
        SaveableComponent<LastAttemptSave>::Reflect(r);
        r.Inject(&AttemptProvider::signalBus_);
    }

    void Initialize() override;
    int CurrentAttempt() const override { return currentAttempt_; }
    int OverallStartedLevels() const override { return overallStartedLevels_; }

    LastAttemptSave Serialize() override;
    void Deserialize(const LastAttemptSave& record, SaveTime) override;
    std::string SaveableName() const override { return "AttemptProvider"; }

private:
    engine::di::SignalBus* signalBus_ = nullptr;
    engine::Connections subscriptions_;
    int currentAttempt_ = 0;
    int overallStartedLevels_ = 0;
};

}  // namespace game
