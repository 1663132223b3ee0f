#include "RunStoreyline.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

// Two levels played through the pointer leave the events the game would have sent in the data folder's
// "analytics.log": each level's start, what was offered and built during it, and its finish as a win.
TEST(AnalyticsRun, TwoLevelsAreReportedStartToWinInOrder) {
    fs::path dataDir = fs::temp_directory_path() / ("storeyline-analytics-" + std::to_string(::getpid()));
    fs::remove_all(dataDir);
    int status = -1;
    std::string output = RunStoreyline(
        "--headless --autoplay --strict --frames 60000 --levels 2 --dt 0.02 --data-dir '" + dataDir.string() + "'",
        status);
    ASSERT_EQ(status, 0) << output;

    std::ifstream in(dataDir / "analytics.log");
    ASSERT_TRUE(in) << output;
    std::vector<nlohmann::json> events;
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << line;
        EXPECT_EQ(j["service"], "appmetrica") << line;  // only the "am" service takes the game's events
        if (j["event"] != "FPS") events.push_back(j);
    }

    int level = 0;
    bool inLevel = false;
    int offers = 0, floors = 0;
    for (const auto& e : events) {
        const std::string name = e["event"];
        const auto& p = e["parameters"];
        if (name == "level_start") {
            EXPECT_FALSE(inLevel) << e.dump();
            EXPECT_EQ(p["level_number"], ++level) << e.dump();
            EXPECT_EQ(p["level_name"], "tutorial" + std::to_string(level)) << e.dump();
            inLevel = true;
        } else if (name == "level_finish") {
            EXPECT_TRUE(inLevel) << e.dump();
            EXPECT_EQ(p["level_number"], level) << e.dump();
            EXPECT_EQ(p["result"], "win") << e.dump();
            EXPECT_EQ(p["progress"], 100) << e.dump();
            EXPECT_GT(p["time"].get<int>(), 0) << e.dump();
            inLevel = false;
        } else if (name == "item_purchases") {
            // The shop opens from the home screen too, between levels; the autoplay shops there.
            EXPECT_TRUE(p.is_object()) << e.dump();
        } else {
            // Offers, built floors and adverts all happen inside a level.
            EXPECT_TRUE(inLevel) << e.dump();
            if (name.rfind("refuse_", 0) == 0 || name.rfind("offer_accepted_", 0) == 0) ++offers;
            if (name == "floor_built" || name == "premium_floor_built") ++floors;
        }
    }
    EXPECT_EQ(level, 2);
    EXPECT_FALSE(inLevel);
    EXPECT_GT(offers, 0);
    EXPECT_GT(floors, 0);
    fs::remove_all(dataDir);
}

}  // namespace
