/*
 * Remembers which event names were met on which level number, using a plain list that is searched
 * from the start and goes into the save.
 */
#include "game/monetization/analytics/GameAnalyticOneTimeEventsSaver.h"

#include "game/foundation/save/SaveRecords.h"

namespace game {

static const SaveRecordRegistration<GameAnalyticEventsSave> STOREYLINE_UNIQUE_NAME(record)("GameAnalyticEvents");

// Name and level number together form the key. The first "24_golf_buy" on level 3 adds an entry
// with count 1 and returns false; the second makes it 2 and returns true; on level 4 it starts
// anew.
bool GameAnalyticOneTimeEventsSaver::HaveSavedEvent(int levelNumber, const std::string& eventName) {
    for (auto& entry : save_.EventData)
        if (entry.Name == eventName && entry.LevelNumber == levelNumber) {
            ++entry.Count;
            ScheduleSave();
            return true;
        }
    save_.EventData.push_back({eventName, levelNumber, 1});
    ScheduleSave();
    return false;
}

}  // namespace game
