#pragma once

#include "engine/core/Event.h"
#include "engine/di/Lifecycle.h"
#include "game/rewards/leveling/IPlayerLevelingSystem.h"
#include "game/rewards/leveling/PlayerLevelingSaver.h"

namespace engine::di {
class Container;
class SignalBus;
}  // namespace engine::di

namespace game {

// Adds the experience the player earns to the progress toward the current level's goal and raises the
// level when a gain reaches it. The level, progress and goal live in the saver's record.
class PlayerLevelingSystem : public IPlayerLevelingSystem, public engine::di::IInitializable {
public:
    PlayerLevelingSystem(engine::di::SignalBus& bus, const PlayerLevelingSettings& settings, PlayerLevelingSaver& saver)
        : bus_(bus), settings_(settings), saver_(saver) {}
    explicit PlayerLevelingSystem(engine::di::Container& container);

    int Level() const override { return saver_.Save().Level; }
    int ExperienceProgress() const override { return saver_.Save().ExperienceProgress; }
    int ExperienceGoal() const override { return saver_.Save().ExperienceGoal; }
    engine::Event<int, int>& ExperienceProgressUpdated() override { return progressUpdated_; }
    engine::Event<int, int>& LevelUpdated() override { return levelUpdated_; }

    void Initialize() override;
    void AddExperience(int points);

private:
    void RaiseLevel();

    engine::di::SignalBus& bus_;
    const PlayerLevelingSettings& settings_;
    PlayerLevelingSaver& saver_;
    engine::Event<int, int> progressUpdated_;
    engine::Event<int, int> levelUpdated_;
    engine::Connection gained_;
};

}  // namespace game
