/*
 * Looks up a level's goal row and fires the debug experience gain.
 */
#include "game/rewards/leveling/PlayerLevelingSettings.h"

#include "engine/di/SignalBus.h"
#include "game/rewards/leveling/IPlayerLevelingSystem.h"

namespace game {

const leveling::LevelGoal* PlayerLevelingSettings::GoalFor(int level) const {
    // Rows may stand in any order; of two rows for one level the first wins. Null tells the caller
    // to work out a goal itself.
    for (const auto& goal : LevelGoals)
        if (goal.LevelNumber == level) return &goal;
    return nullptr;
}

void PlayerLevelingSettings::DebugGainExperience() {
    if (SignalBus) SignalBus->Fire(PlayerGainedExperience{DebugExperience});
}

}  // namespace game
