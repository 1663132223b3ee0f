/*
 * Registers the player level's save record and builds the one a new player starts with, taking the
 * first goal from the settings.
 */
#include "game/rewards/leveling/PlayerLevelingSaver.h"

#include "engine/core/Log.h"
#include "game/foundation/save/SaveRecords.h"

namespace game {

static const SaveRecordRegistration<PlayerLevelingSave> STOREYLINE_UNIQUE_NAME(record)("PlayerLeveling");

PlayerLevelingSave PlayerLevelingSaver::PrepareInitialSave() {
    PlayerLevelingSave save;
    // Settings may be null here. Without a level 1 row, a step of 50 makes the goal 50, while a
    // step of 0 or no settings makes it 100.
    const leveling::LevelGoal* first = Settings ? Settings->GoalFor(1) : nullptr;
    if (first) {
        save.ExperienceGoal = first->ExperienceGoal;
    } else {
        // Without it the first level would need nothing; one increment keeps the bar meaningful.
        save.ExperienceGoal = Settings && Settings->LevelIncrementStep > 0 ? Settings->LevelIncrementStep : 100;
        engine::Log::Error("Settings/Game/PlayerLevelingSettings: no goal for level 1; level 1 needs {} experience",
                           save.ExperienceGoal);
    }
    return save;
}

}  // namespace game
