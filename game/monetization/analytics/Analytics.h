#pragma once

#include "engine/di/Lifecycle.h"
#include "game/monetization/analytics/IAnalytics.h"

#include <functional>
#include <string>
#include <vector>

namespace engine::di {
class Container;
}

namespace game {

// The hub: hands each event to every connected platform its tag admits, one after another, so a
// platform that fails is logged and skipped and the others still hear of the event. It changes nothing
// of what it is given: every platform sees the same parameters object.
class Analytics : public IAnalytics {
public:
    // Every platform bound in the container, in binding order, looked up at the first event (the
    // adapters' modules may install after the hub's).
    explicit Analytics(engine::di::Container& container) : container_(&container) {}
    explicit Analytics(std::vector<IAnalyticsPlatform*> platforms) : Platforms(std::move(platforms)), resolved_(true) {}

    void TrackGameEvent(const std::string& name) override;
    void TrackGameEvent(const std::string& name, const std::string& parameter, int value) override;
    void TrackGameEvent(const std::string& name, const std::string& parameter, const std::string& value) override;
    void TrackGameEvent(const std::string& name, const AnalyticsParameters& parameters) override;
    void TrackGameEventWithTag(const std::string& tag, const std::string& name) override;
    void TrackGameEventWithTag(const std::string& tag, const std::string& name, const std::string& parameter,
                               int value) override;
    void TrackGameEventWithTag(const std::string& tag, const std::string& name, const std::string& parameter,
                               const std::string& value) override;
    void TrackGameEventWithTag(const std::string& tag, const std::string& name,
                               const AnalyticsParameters& parameters) override;

    // Whether a platform takes an event of that tag: untagged events, its own tags, and everything for
    // a "debug" platform. Tags compare exactly, letter case included.
    static bool ShouldSend(const IAnalyticsPlatform& platform, const std::string& tag);

    std::vector<IAnalyticsPlatform*> Platforms;

private:
    void ForPlatforms(const std::function<void(IAnalyticsPlatform&)>& call, const std::string& tag);
    bool EnsurePlatformsAreAvailable();

    engine::di::Container* container_ = nullptr;
    bool resolved_ = false;
};

}  // namespace game
