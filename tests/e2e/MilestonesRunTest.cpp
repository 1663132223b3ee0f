#include "game/foundation/save/SavePacker.h"

#include "RunStoreyline.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>

namespace {

// After every shipped level played through the pointer, the save's "GameAnalyticEvents" record holds
// each milestone a level reached once, under that level's number: those the construction names (the
// columns, in every level that builds them), and those the main levels' own maps name.
TEST(MilestonesRun, EachLevelsReachedMilestonesAreRecordedOnce) {
    int status = -1;
    std::string saveBytes;
    std::string output = PlayThroughMain3("milestones", status, saveBytes);
    ASSERT_EQ(status, 0) << output;
    ASSERT_NE(NthLevelCompleted(output, 5), std::string::npos) << output;
    ASSERT_FALSE(saveBytes.empty()) << output;

    auto save = game::SavePacker().Unpack(saveBytes);
    const auto& events = save["GameAnalyticEvents"]["EventData"];
    ASSERT_TRUE(events.is_array()) << save.dump();
    std::map<int, std::set<std::string>> reached;
    for (const auto& e : events) {
        const std::string name = e["Name"];
        const int level = e["LevelNumber"];
        EXPECT_TRUE(reached[level].insert(name).second) << name << " twice on level " << level;
        EXPECT_GE(e["Count"].get<int>(), 1) << e.dump();
    }

    const std::map<int, std::set<std::string>> expected{
        {3, {"kiosk_buy", "gate_buy", "terrace_unlock", "terrace_step_finish", "location_exit", "06_column1_build"}},
        {4, {"02_ground_clean", "24_golf_buy", "29_garbage_zone_buy", "shed_built", "location_exit"}},
        {5, {"cafe_upgrade_buy", "crate_delivered", "coffee_brewed", "cafe_pad_stocked", "terrace_unlock",
             "location_exit"}},
    };
    for (const auto& [level, names] : expected)
        for (const auto& name : names) EXPECT_TRUE(reached[level].count(name)) << name << " on level " << level;
}

}  // namespace
