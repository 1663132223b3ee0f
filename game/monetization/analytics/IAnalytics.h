#pragma once

#include "game/monetization/analytics/AnalyticsParameters.h"

#include <string>
#include <vector>

namespace game {

// One outside analytics or attribution service. Tags say which tagged events it takes; an adapter may
// build a fresh list on every read.
class IAnalyticsPlatform {
public:
    virtual ~IAnalyticsPlatform() = default;
    virtual std::vector<std::string> Tags() const = 0;
    virtual void TrackGameEvent(const std::string& name) = 0;
    virtual void TrackGameEvent(const std::string& name, const std::string& parameter, int value) = 0;
    virtual void TrackGameEvent(const std::string& name, const std::string& parameter, const std::string& value) = 0;
    virtual void TrackGameEvent(const std::string& name, const AnalyticsParameters& parameters) = 0;
};

// The one door through which the game reports analytics events. Untagged events reach every platform;
// tagged ones the platforms that list the tag, and every "debug" platform.
class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    virtual void TrackGameEvent(const std::string& name) = 0;
    virtual void TrackGameEvent(const std::string& name, const std::string& parameter, int value) = 0;
    virtual void TrackGameEvent(const std::string& name, const std::string& parameter, const std::string& value) = 0;
    virtual void TrackGameEvent(const std::string& name, const AnalyticsParameters& parameters) = 0;
    virtual void TrackGameEventWithTag(const std::string& tag, const std::string& name) = 0;
    virtual void TrackGameEventWithTag(const std::string& tag, const std::string& name, const std::string& parameter,
                                       int value) = 0;
    virtual void TrackGameEventWithTag(const std::string& tag, const std::string& name, const std::string& parameter,
                                       const std::string& value) = 0;
    virtual void TrackGameEventWithTag(const std::string& tag, const std::string& name,
                                       const AnalyticsParameters& parameters) = 0;
};

}  // namespace game
