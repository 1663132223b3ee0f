#include "game/foundation/save/SavePacker.h"

#include "RunStoreyline.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {
namespace fs = std::filesystem;

// Main3, the fifth level (reached after every shipped level before it), has a crate to carry to a delivery pad: the autoplay picks it up on its way,
// delivers it before it completes the level, and the level's saved state remembers the pad as used.
TEST(DeliveryRun, Main3sCrateIsDeliveredAndThePadSavedAsUsed) {
    fs::path dataDir = fs::temp_directory_path() / ("storeyline-delivery-" + std::to_string(::getpid()));
    fs::remove_all(dataDir);
    int status = -1;
    std::string output = RunStoreyline(
        "--headless --autoplay --strict --frames 150000 --levels 5 --dt 0.02 --log-level info --data-dir '" + dataDir.string() + "'",
        status);
    ASSERT_EQ(status, 0) << output;
    size_t completed = 0;
    for (int i = 0; i < 5; ++i) {
        completed = output.find("Autoplay: level completed", completed + 1);
        ASSERT_NE(completed, std::string::npos) << output;
    }
    const auto delivered = output.find("Autoplay: deliver an object to its drop zone");
    ASSERT_NE(delivered, std::string::npos) << output;
    EXPECT_LT(delivered, completed);

    std::ifstream file(dataDir / "save.dat", std::ios::binary);
    ASSERT_TRUE(file) << output;
    std::stringstream bytes;
    bytes << file.rdbuf();
    auto save = game::SavePacker().Unpack(bytes.str());
    const auto& states = save["LevelsState"]["LevelsState"]["5"]["SaveableStates"];
    const std::string pad = "DeliveryZone_c041971f-3fe5-4a03-9e1c-ad7a8abd7a2e";
    ASSERT_TRUE(states.contains(pad)) << save.dump();
    EXPECT_EQ(states[pad]["Used"], true) << save.dump();
    fs::remove_all(dataDir);
}

}  // namespace
