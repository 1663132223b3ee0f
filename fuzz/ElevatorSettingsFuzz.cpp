/*
 * Feeds the input in as the elevator settings asset and asks the loaded settings for a ride time
 * at floor counts from INT_MIN to INT_MAX. Each answer must equal the Duration of some table row,
 * or the fallback constant when the table has no rows. Which row was picked is not tested.
 */
#include "fuzz/Targets.h"

#include "engine/core/Resources.h"
#include "game/construction/elevator/ElevatorSettings.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace fuzz {

int ElevatorSettingsLoad(const uint8_t* data, size_t size) {
    QuietLog();
    ResourceOverride file("Settings/Game/ElevatorSettings.json", data, size);
    auto settings = engine::Resources::Load<game::ElevatorSettings>("Settings/Game/ElevatorSettings");
    if (!settings) return 0;
    // Every ride time comes from the table, or from the fallback when the table is empty.
    for (int floors : {INT_MIN, -1, 0, 1, 2, 3, 7, 1000, INT_MAX}) {
        float d = settings->ElevationDurationFor(floors);
        auto same = [&](const game::ElevationDurationData& row) {
            // NaN never equals itself, so a NaN answer is matched to a NaN row separately.
            return row.Duration == d || (std::isnan(d) && std::isnan(row.Duration));
        };
        bool fromTable = std::any_of(settings->ElevationDurations.begin(), settings->ElevationDurations.end(), same);
        Check(fromTable || (settings->ElevationDurations.empty() && d == game::ElevatorSettings::kFallbackDuration),
              "a ride time is a row's time");
    }
    return 0;
}

}  // namespace fuzz
