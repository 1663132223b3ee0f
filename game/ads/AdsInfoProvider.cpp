/*
 * Remembers ended adverts, newest first, and tells how long ago one ran, for a given placement or
 * for whichever came last. The first match is therefore the latest.
 */
#include "game/ads/AdsInfoProvider.h"

#include "engine/core/Time.h"

namespace game {

float AdsInfoProvider::LastAdWatchTime(const std::optional<std::string>& placement) const {
    for (const auto& e : entries_)
        if (!placement || e.Placement == *placement) return e.WatchTime;
    return std::numeric_limits<float>::lowest();
}

float AdsInfoProvider::TimeSinceLastAdWatched(const std::optional<std::string>& placement) const {
    float last = LastAdWatchTime(placement);
    // Nothing watched yet: as long ago as can be, so nothing is capped.
    if (last == std::numeric_limits<float>::lowest()) return std::numeric_limits<float>::max();
    return engine::Time::unscaledTime() - last;
}

void AdsInfoProvider::RegisterAdWatch(const std::string& placement, AdWatchResult result) {
    // The 33rd entry pushes out the oldest, after which a placement found only there reads as not
    // watched.
    entries_.push_front(AdInfo{placement, engine::Time::unscaledTime(), result});
    while (entries_.size() > MaxEntries) entries_.pop_back();
}

}  // namespace game
