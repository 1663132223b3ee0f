/*
 * Finds a ride's time by the number of floors travelled, taking rows in table order, so the
 * earlier of two overlapping rows wins.
 */
#include "game/construction/elevator/ElevatorSettings.h"

#include "engine/core/Log.h"

namespace game {

float ElevatorSettings::ElevationDurationFor(int floors) const {
    if (ElevationDurations.empty()) {
        // Static, so the error is logged once however many rides ask.
        static bool reported = false;
        if (!reported) {
            reported = true;
            engine::Log::Error("Settings/Game/ElevatorSettings: ElevationDurations is empty; rides take {0} s",
                               kFallbackDuration);
        }
        return kFallbackDuration;
    }
    // With rows 1 to 2 at 1 s and 3 to 5 at 2 s, 4 floors take 2 s and 9 floors take 1 s.
    for (const auto& row : ElevationDurations)
        if (row.FloorsCount.x <= floors && floors <= row.FloorsCount.y) return row.Duration;
    return ElevationDurations.front().Duration;
}

}  // namespace game
