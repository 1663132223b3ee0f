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

// Main1, the third level, has a buying zone besides its building: the autoplay pays the zone in full,
// which the level's saved state shows, and rides the building's elevator up and back down before it
// completes the level.
TEST(AutoplayBuysAndRides, PaysMain1sZoneInFullAndRidesItsElevatorBothWays) {
    fs::path dataDir = fs::temp_directory_path() / ("storeyline-buys-rides-" + std::to_string(::getpid()));
    fs::remove_all(dataDir);
    int status = -1;
    std::string output = RunStoreyline(
        "--headless --autoplay --strict --levels 3 --frames 50000 --dt 0.02 --log-level info --data-dir '" +
            dataDir.string() + "'",
        status);
    ASSERT_EQ(status, 0) << output;
    // The third completion is Main1's.
    size_t completed = 0, secondCompleted = 0;
    for (int i = 0; i < 3; ++i) {
        secondCompleted = completed;
        completed = output.find("Autoplay: level completed", completed + 1);
        ASSERT_NE(completed, std::string::npos) << output;
    }
    // Rides are counted per level's elevator: Main1's first two.
    const auto rideUp = output.find("Autoplay: elevator ride 1 done", secondCompleted);
    const auto rideDown = output.find("Autoplay: elevator ride 2 done", secondCompleted);
    ASSERT_NE(rideUp, std::string::npos) << output;
    ASSERT_NE(rideDown, std::string::npos) << output;
    EXPECT_LT(rideDown, completed);

    std::ifstream file(dataDir / "save.dat", std::ios::binary);
    ASSERT_TRUE(file) << output;
    std::stringstream bytes;
    bytes << file.rdbuf();
    auto save = game::SavePacker().Unpack(bytes.str());
    const auto& states = save["LevelsState"]["LevelsState"]["3"]["SaveableStates"];
    const std::string zone = "KioskBuyingZone_3c9e1f4a-7b2d-4e8f-a1c6-5d0b9e2f7a84";
    ASSERT_TRUE(states.contains(zone)) << save.dump();
    EXPECT_EQ(states[zone]["PriceRemaining"], 0) << save.dump();
    EXPECT_EQ(states[zone]["TicksCount"], 300) << save.dump();
    fs::remove_all(dataDir);
}

}  // namespace
