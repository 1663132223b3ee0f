/*
 * Fans each game event out to the connected analytics platforms. Every tracking overload wraps its
 * arguments in a lambda and hands it to ForPlatforms, which makes sure the platform list is there,
 * asks ShouldSend about each entry and runs the lambda under a guard. The list is shared by all
 * calls: it is either given at construction or filled from the container at the first event, and
 * it is not looked up again after that.
 */
#include "game/monetization/analytics/Analytics.h"

#include "engine/core/Log.h"
#include "engine/di/Container.h"

#include <algorithm>
#include <exception>

namespace game {

namespace {

bool Has(const std::vector<std::string>& tags, const std::string& tag) {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

}  // namespace

bool Analytics::ShouldSend(const IAnalyticsPlatform& platform, const std::string& tag) {
    // Untagged events leave here before Tags() is called, so they don't build a tag list per
    // platform.
    if (tag.empty()) return true;
    const auto tags = platform.Tags();
    // Tag "af" reaches a platform whose tags are {"appsflyer", "af"} by the first test and one
    // tagged {"debug"} by the second; "AF" would reach only the latter.
    return Has(tags, tag) || Has(tags, "debug");
}

bool Analytics::EnsurePlatformsAreAvailable() {
    // The flag, not an empty list, records the lookup, so a container with no platforms is asked
    // once. It is set after ResolveAll returns: if that throws, the next event tries again. A
    // platform bound after a successful lookup is not picked up.
    if (!resolved_ && container_) {
        Platforms = container_->ResolveAll<IAnalyticsPlatform>();
        resolved_ = true;
    }
    if (Platforms.empty()) {
        engine::Log::Warning("No analytics platforms connected");
        return false;
    }
    return true;
}

void Analytics::ForPlatforms(const std::function<void(IAnalyticsPlatform&)>& call, const std::string& tag) {
    if (!EnsurePlatformsAreAvailable()) return;
    for (IAnalyticsPlatform* platform : Platforms) {
        if (!platform) continue;
        // Reading the tags is the platform's code too: it is inside the same guard.
        try {
            if (ShouldSend(*platform, tag)) call(*platform);
        } catch (const std::exception& e) {
            engine::Log::Error("Analytics platform failed on an event: {}", e.what());
        } catch (...) {
            engine::Log::Error("Analytics platform failed on an event: unknown exception");
        }
    }
}

void Analytics::TrackGameEvent(const std::string& name) {
    // Capturing by reference is enough because ForPlatforms runs the lambda before it returns. The
    // empty tag admits every platform.
    ForPlatforms([&](IAnalyticsPlatform& p) { p.TrackGameEvent(name); }, {});
}
void Analytics::TrackGameEvent(const std::string& name, const std::string& parameter, int value) {
    ForPlatforms([&](IAnalyticsPlatform& p) { p.TrackGameEvent(name, parameter, value); }, {});
}
void Analytics::TrackGameEvent(const std::string& name, const std::string& parameter, const std::string& value) {
    ForPlatforms([&](IAnalyticsPlatform& p) { p.TrackGameEvent(name, parameter, value); }, {});
}
void Analytics::TrackGameEvent(const std::string& name, const AnalyticsParameters& parameters) {
    ForPlatforms([&](IAnalyticsPlatform& p) { p.TrackGameEvent(name, parameters); }, {});
}
void Analytics::TrackGameEventWithTag(const std::string& tag, const std::string& name) {
    // The tag only picks the receivers; the platform is given the name without it.
    ForPlatforms([&](IAnalyticsPlatform& p) { p.TrackGameEvent(name); }, tag);
}
void Analytics::TrackGameEventWithTag(const std::string& tag, const std::string& name, const std::string& parameter,
                                      int value) {
    ForPlatforms([&](IAnalyticsPlatform& p) { p.TrackGameEvent(name, parameter, value); }, tag);
}
void Analytics::TrackGameEventWithTag(const std::string& tag, const std::string& name, const std::string& parameter,
                                      const std::string& value) {
    ForPlatforms([&](IAnalyticsPlatform& p) { p.TrackGameEvent(name, parameter, value); }, tag);
}
void Analytics::TrackGameEventWithTag(const std::string& tag, const std::string& name,
                                      const AnalyticsParameters& parameters) {
    ForPlatforms([&](IAnalyticsPlatform& p) { p.TrackGameEvent(name, parameters); }, tag);
}

}  // namespace game
