/*
 * Sends a game event to analytics by the router's mode: once untagged for All, once per tag for
 * Specific, not at all for None. Both TrackGameEvent overloads leave that choice to Send.
 */
#include "game/monetization/analytics/AnalyticEventsRouter.h"

#include "engine/core/Log.h"

namespace game {

template <class Untagged, class Tagged>
void SpecificTagsEventsRouter::Send(Untagged untagged, Tagged tagged) {
    if (!Analytics) return;
    const AnalyticsTagsRouterMode mode = RouterMode();
    if (mode == AnalyticsTagsRouterMode::All) {
        untagged();
        return;
    }
    const std::vector<std::string>* tags = SpecifiedTags();
    if (mode != AnalyticsTagsRouterMode::Specific || !tags) return;
    // An empty list only logs, since the loop below then has nothing to send; the list {"am"}
    // sends once.
    if (tags->empty()) engine::Log::Warning("Router mode set to {0}, but any tags were specified!", "Specific");
    for (const std::string& tag : *tags) tagged(tag);
}

void SpecificTagsEventsRouter::TrackGameEvent(const std::string& name) {
    // Capturing by reference works because Send calls the lambdas before it returns.
    Send([&] { Analytics->TrackGameEvent(name); },
         [&](const std::string& tag) { Analytics->TrackGameEventWithTag(tag, name); });
}

void SpecificTagsEventsRouter::TrackGameEvent(const std::string& name, const AnalyticsParameters& parameters) {
    Send([&] { Analytics->TrackGameEvent(name, parameters); },
         [&](const std::string& tag) { Analytics->TrackGameEventWithTag(tag, name, parameters); });
}

}  // namespace game
