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

const char* const kLevelOneBuilding = "Building_3c8e5a1f-6b2d-4f7e-9a0c-2d4b6e8f1a35";

engine::Json ReadSave(const fs::path& dataDir) {
    std::stringstream bytes;
    bytes << std::ifstream(dataDir / "save.dat", std::ios::binary).rdbuf();
    return game::SavePacker().Unpack(bytes.str());
}

// A run stopped while level 1's building goes up, then started again: the building is where it was
// (the same floors, designs and finished stages), and the autoplay finishes it from there.
TEST(BuildingResumeRun, AStoppedRunResumesLevelOnesBuildingWhereItWas) {
    const fs::path dataDir = fs::temp_directory_path() / ("storeyline-building-resume-" + std::to_string(::getpid()));
    fs::remove_all(dataDir);
    const std::string data = " --dt 0.02 --data-dir '" + dataDir.string() + "'";
    int status = -1;
    // About a minute of play: the first floor stands, the second is for sale or going up.
    std::string first = RunStoreyline("--headless --autoplay --strict --log-level info --frames 3500" + data, status);
    ASSERT_EQ(status, 0) << first;
    ASSERT_EQ(first.find("Autoplay: level completed"), std::string::npos) << first;
    engine::Json before = ReadSave(dataDir)["LevelsState"]["LevelsState"]["1"]["SaveableStates"][kLevelOneBuilding];
    ASSERT_TRUE(before.is_object()) << first;
    ASSERT_GE(before["LevelsStates"].size(), 1u) << before.dump();

    // Started again and left alone: what it saves of the building is what the first run left.
    std::string idle = RunStoreyline("--headless --frames 120" + data, status);
    ASSERT_EQ(status, 0) << idle;
    engine::Json after = ReadSave(dataDir)["LevelsState"]["LevelsState"]["1"]["SaveableStates"][kLevelOneBuilding];
    EXPECT_EQ(after["LevelsStates"], before["LevelsStates"]) << after.dump();
    EXPECT_EQ(after["DesignNotSelected"], before["DesignNotSelected"]) << after.dump();

    // Played on, only the floors still missing are bought and built.
    std::string rest =
        RunStoreyline("--headless --autoplay --strict --log-level info --levels 1 --frames 20000" + data, status);
    ASSERT_EQ(status, 0) << rest;
    EXPECT_NE(rest.find("Autoplay: level completed"), std::string::npos) << rest;
    EXPECT_EQ(rest.find("Floor 'Floor' (1) built"), std::string::npos) << rest;
    fs::remove_all(dataDir);
}

}  // namespace
