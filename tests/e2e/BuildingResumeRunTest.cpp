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

const char* const kBuilding = "Building_3c8e5a1f-6b2d-4f7e-9a0c-2d4b6e8f1a35";

engine::Json LevelOneBuilding(const fs::path& dataDir) {
    std::stringstream bytes;
    bytes << std::ifstream(dataDir / "save.dat", std::ios::binary).rdbuf();
    engine::Json save = game::SavePacker().Unpack(bytes.str());
    return save["LevelsState"]["LevelsState"]["1"]["SaveableStates"][kBuilding];
}

// The game stopped in the middle of level 1, once its ground floor stands and the roof floor is bought,
// and started again: the building is where it was and goes on from there, and the finished floor is not
// finished a second time.
TEST(BuildingResumeRun, AStoppedGameResumesTheBuildingWhereItWas) {
    const fs::path dataDir = fs::temp_directory_path() / ("storeyline-building-" + std::to_string(::getpid()));
    fs::remove_all(dataDir);
    int status = -1;
    const std::string common = " --headless --autoplay --strict --log-level info --dt 0.02 --data-dir '";
    std::string first = RunStoreyline("--frames 3500" + common + dataDir.string() + "'", status);
    ASSERT_EQ(status, 0) << first;
    ASSERT_NE(first.find("Floor 'Floor' (1) built"), std::string::npos) << first;
    const engine::Json stopped = LevelOneBuilding(dataDir);
    ASSERT_EQ(stopped["LevelsStates"].size(), 2u) << stopped.dump();
    EXPECT_EQ(stopped["LevelsStates"][0]["CompletedStagesCount"], 4) << stopped.dump();

    std::string second = RunStoreyline("--frames 3000" + common + dataDir.string() + "'", status);
    ASSERT_EQ(status, 0) << second;
    EXPECT_EQ(second.find("Floor 'Floor' (1) built"), std::string::npos) << second;
    EXPECT_EQ(second.find("Autoplay: take floor design"), std::string::npos) << "both designs were chosen before\n"
                                                                             << second;
    EXPECT_NE(second.find("Floor 'RoofFloor' (2) built"), std::string::npos) << second;
    fs::remove_all(dataDir);
}

}  // namespace
