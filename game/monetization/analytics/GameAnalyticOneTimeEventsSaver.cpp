#include "game/monetization/analytics/GameAnalyticOneTimeEventsSaver.h"

#include "game/foundation/save/SaveRecords.h"

namespace game {

static const SaveRecordRegistration<GameAnalyticEventsSave> record("GameAnalyticEvents");

}  // namespace game
