/*
 * Test doubles for the analytics tests: a platform that keeps the events it is given, and a level
 * provider whose number and level a test sets directly. The platform's tracking overloads all end
 * in Record, so tests compare one list of names and parameters however an event was sent.
 */
#pragma once

#include "game/foundation/levels/LevelProvider.h"
#include "game/monetization/analytics/IAnalytics.h"

#include <memory>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace analyticstest {

struct Sent {
    std::string name;
    game::AnalyticsParameters parameters;
};

// An analytics platform that records what reaches it; it can be told to throw.
class RecordingPlatform : public game::IAnalyticsPlatform {
public:
    explicit RecordingPlatform(std::vector<std::string> tags, bool throws = false)
        : tags_(std::move(tags)), throws_(throws) {}
    std::vector<std::string> Tags() const override { return tags_; }
    void TrackGameEvent(const std::string& name) override { Record(name, {}); }
    // A single parameter becomes a list of one, the same form the list overload records.
    void TrackGameEvent(const std::string& name, const std::string& p, int v) override { Record(name, {{p, v}}); }
    void TrackGameEvent(const std::string& name, const std::string& p, const std::string& v) override {
        Record(name, {{p, v}});
    }
    void TrackGameEvent(const std::string& name, const game::AnalyticsParameters& p) override { Record(name, p); }

    std::vector<Sent> events;
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& e : events) out.push_back(e.name);
        return out;
    }

private:
    // Throws before storing, so a platform told to fail keeps its events empty.
    void Record(const std::string& name, game::AnalyticsParameters p) {
        if (throws_) throw std::runtime_error("service down");
        events.push_back({name, std::move(p)});
    }
    std::vector<std::string> tags_;
    bool throws_;
};

// The level provider the routers read: a number, and a built level when one is set.
struct Levels : game::ILevelProvider {
    int CurrentLevelNumber() const override { return number; }
    std::shared_ptr<const game::Level> CurrentLevel() const override { return level; }
    void MoveToNext() override {}
    void MoveTo(int) override {}
    void PrepareLevel() override {}
    // Set by the test itself, since MoveTo and MoveToNext do nothing here.
    int number = 3;
    // Null until a test sets one, meaning that no level is built.
    std::shared_ptr<const game::Level> level;
};

}  // namespace analyticstest
