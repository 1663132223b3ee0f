#pragma once

#include "engine/core/Reflection.h"
#include "engine/di/SignalBus.h"

#include <vector>

namespace game {

// The level flow has a LevelGoal of its own (the residents goal); one name for two classes in one
// namespace let the linker read these rows with the other's code.
namespace leveling {

// A row of the leveling settings: the experience one player level needs.
struct LevelGoal {
    int LevelNumber = 0;
    int ExperienceGoal = 0;

    template <class R>
    static void Reflect(R& r) {
        r.Field("LevelNumber", &LevelGoal::LevelNumber);
        r.Field("ExperienceGoal", &LevelGoal::ExperienceGoal);
    }
};

}  // namespace leveling

// "Settings/Game/PlayerLevelingSettings".
struct PlayerLevelingSettings {
    std::vector<leveling::LevelGoal> LevelGoals;
    // How much more a level without a row needs than the one before it.
    int LevelIncrementStep = 0;
    int DebugExperience = 0;
    engine::di::SignalBus* SignalBus = nullptr;

    const leveling::LevelGoal* GoalFor(int level) const;
    // Grants DebugExperience, as if the player had earned it.
    void DebugGainExperience();

    template <class R>
    static void Reflect(R& r) {
        r.Field("LevelGoals", &PlayerLevelingSettings::LevelGoals);
        r.Field("LevelIncrementStep", &PlayerLevelingSettings::LevelIncrementStep);
        r.Field("DebugExperience", &PlayerLevelingSettings::DebugExperience);
        r.Inject(&PlayerLevelingSettings::SignalBus);
        r.Method("DebugGainExperience", &PlayerLevelingSettings::DebugGainExperience);
    }
};

}  // namespace game
