#pragma once

// What the whole-game benchmarks share: a clock that counts the thread's own work, and a saved game that
// opens a shipped level with some of its building already done.

#include "engine/core/Reflection.h"
#include "engine/core/Resources.h"

#include <chrono>
#include <ctime>
#include <functional>
#include <string>

namespace bench {

// The machine is shared: frames are timed on the thread's own CPU clock, so another process taking the
// core does not show up as a slow frame.
struct Clock {
    using duration = std::chrono::nanoseconds;
    using time_point = std::chrono::time_point<Clock, duration>;
    static time_point now() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return time_point(duration(static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec));
    }
};

inline double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

struct ShippedLevel {
    int number;
    const char* area;
    int floors;
};
// Main1 (four floors) is level 3 of the shipped order, Main3 (six floors) level 5.
constexpr ShippedLevel kMain1{3, "Levels/Main1", 4};
constexpr ShippedLevel kMain3{5, "Levels/Main3", 6};

// Walks a template's objects and hands every component to visit.
inline void VisitComponents(engine::Json& node, const std::function<void(engine::Json&)>& visit) {
    if (node.contains("components"))
        for (auto& c : node["components"]) visit(c);
    if (node.contains("children"))
        for (auto& child : node["children"]) VisitComponents(child, visit);
}

// The saved game: the level with `finished` floors of its building done (every floor template has four
// stages).
inline engine::Json SaveWith(const ShippedLevel& level, int finished) {
    engine::Json save = engine::Json::parse(R"({
        "header": {"saveDate": {"$date": 1700000000000}, "serializationVersion": 1},
        "LastAttemptSave": {"OverallStartedLevels": 1, "Attempt": 0},
        "LevelsState": {"LevelsState": {}},
        "GameAnalyticEvents": {"EventData": []}})");
    save["LevelSave"] = {{"Level", level.number}};
    engine::Json area = *engine::Resources::LoadJson(level.area);
    std::string saverId;
    VisitComponents(area, [&](engine::Json& c) {
        if (c.value("type", "") == "MultiStoreyBuildingSaver") saverId = c["fields"].value("id", "");
    });
    engine::Json building = {{"$type", "Storeyline.BuildingState, Storeyline"}, {"DesignNotSelected", false}};
    building["LevelsStates"] = engine::Json::array();
    for (int i = 0; i < finished; ++i)
        building["LevelsStates"].push_back({{"DesignIndex", 0}, {"CompletedStagesCount", 4}});
    save["LevelsState"]["LevelsState"][std::to_string(level.number)]["SaveableStates"][saverId] = building;
    return save;
}

}  // namespace bench
