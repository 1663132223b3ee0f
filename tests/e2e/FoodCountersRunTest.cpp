#include "game/foundation/save/SavePacker.h"

#include "RunStoreyline.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Main3's cafe and barbecue serve residents in a played-through run: the autoplay stocks their counters
// through the pointer, residents buy, and the level's save keeps money on the cafe's pile (left there
// once the way out opened, unless the cafe's hired worker serves it), the cafe's bought upgrade and the
// hired worker.
TEST(FoodCountersRun, Main3sCafeSellsAndItsUpgradeIsSaved) {
    int status = -1;
    std::string saveBytes;
    std::string output = PlayThroughMain3("food", status, saveBytes);
    ASSERT_EQ(status, 0) << output;
    const size_t completed = NthLevelCompleted(output, 5);
    ASSERT_NE(completed, std::string::npos) << output;
    const auto served = output.find("Autoplay: serve a food counter");
    ASSERT_NE(served, std::string::npos) << output;
    EXPECT_LT(served, completed);

    ASSERT_FALSE(saveBytes.empty()) << output;
    auto save = game::SavePacker().Unpack(saveBytes);
    const auto& states = save["LevelsState"]["LevelsState"]["5"]["SaveableStates"];
    const std::string pile = "cafe_MoneyPile_6f1d3a2e-43c0-4b7a-9e15-8d2c4a6b0f71";
    const std::string upgrade = "cafe_Upgrade_2b7e9c41-43a5-4d08-b6f3-1e9a7c5d2f80";
    ASSERT_TRUE(states.contains(pile)) << save.dump();
    // The autoplay hires the cafe's worker and leaves the counter to it, so the player no longer makes a
    // last trip there on the way out: what lies on the pile then is the worker's sales since the player
    // last passed. The save holds the hired worker instead.
    const std::string worker = "cafe_WorkerSlot_2b48d279-fa4c-5758-8d59-fbb5511f276b";
    ASSERT_TRUE(states.contains(worker)) << save.dump();
    EXPECT_EQ(states[worker]["Bought"], true) << save.dump();
    EXPECT_NE(output.find("Autoplay: hire the cafe worker"), std::string::npos) << output;
    if (states[worker]["Bought"] != true) {
        EXPECT_GT(states[pile]["Sum"].get<int>(), 0) << save.dump();
    }
    ASSERT_TRUE(states.contains(upgrade)) << save.dump();
    EXPECT_EQ(states[upgrade]["IsUpgrade"], true) << save.dump();
}

}  // namespace
