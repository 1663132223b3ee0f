#include "game/foundation/save/SavePacker.h"

#include "RunStoreyline.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Main3, the fifth level (reached after every shipped level before it), has a crate to carry to a delivery pad: the autoplay picks it up on its way,
// delivers it before it completes the level, and the level's saved state remembers the pad as used.
TEST(DeliveryRun, Main3sCrateIsDeliveredAndThePadSavedAsUsed) {
    int status = -1;
    std::string saveBytes;
    std::string output = PlayThroughMain3("delivery", status, saveBytes);
    ASSERT_EQ(status, 0) << output;
    const size_t completed = NthLevelCompleted(output, 5);
    ASSERT_NE(completed, std::string::npos) << output;
    const auto delivered = output.find("Autoplay: deliver an object to its drop zone");
    ASSERT_NE(delivered, std::string::npos) << output;
    EXPECT_LT(delivered, completed);

    ASSERT_FALSE(saveBytes.empty()) << output;
    auto save = game::SavePacker().Unpack(saveBytes);
    const auto& states = save["LevelsState"]["LevelsState"]["5"]["SaveableStates"];
    const std::string pad = "DeliveryZone_c041971f-3fe5-4a03-9e1c-ad7a8abd7a2e";
    ASSERT_TRUE(states.contains(pad)) << save.dump();
    EXPECT_EQ(states[pad]["Used"], true) << save.dump();
}

}  // namespace
