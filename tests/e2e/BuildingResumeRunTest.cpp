#include "game/foundation/save/SavePacker.h"

#include "RunStoreyline.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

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

bool WaitForRoofDesignOnDisk(const fs::path& dataDir) {
    for (int i = 0; i < 20000; ++i) {
        try {
            if (fs::exists(dataDir / "save.dat") && LevelOneBuilding(dataDir)["LevelsStates"].size() == 2u) return true;
        } catch (const std::exception&) {
            // caught between the game's writes; the next look finds the whole file
        }
        ::usleep(1000);
    }
    return false;
}

// The game stopped in the middle of level 1, once its ground floor stands and the roof floor is bought,
// and started again: the building is where it was and goes on from there, and the finished floor is not
// finished a second time.
TEST(BuildingResumeRun, AStoppedGameResumesTheBuildingWhereItWas) {
    const fs::path dataDir = fs::temp_directory_path() / ("storeyline-building-" + std::to_string(::getpid()));
    fs::remove_all(dataDir);
    int status = -1;
    const std::string common = " --headless --autoplay --strict --log-level info --dt 0.02 --data-dir '";
    std::string first = RunStoreyline("--frames 2400" + common + dataDir.string() + "'", status);
    ASSERT_EQ(status, 0) << first;
    ASSERT_NE(first.find("Floor 'Floor' (1) built"), std::string::npos) << first;
    const engine::Json stopped = LevelOneBuilding(dataDir);
    ASSERT_EQ(stopped["LevelsStates"].size(), 2u) << stopped.dump();
    EXPECT_EQ(stopped["LevelsStates"][0]["CompletedStagesCount"], 4) << stopped.dump();

    const std::string played = RunStoreyline("--frames 3000" + common + dataDir.string() + "'", status);
    ASSERT_EQ(status, 0) << played;
    // Only level 1 counts: the resumed run may finish it and go on to the next level's own floors.
    const std::string second = played.substr(0, played.find("Autoplay: level completed"));
    EXPECT_EQ(second.find("Floor 'Floor' (1) built"), std::string::npos) << second;
    EXPECT_EQ(second.find("Autoplay: take floor design"), std::string::npos) << "both designs were chosen before\n"
                                                                             << second;
    EXPECT_NE(second.find("Floor 'RoofFloor' (2) built"), std::string::npos) << second;
    fs::remove_all(dataDir);
}

// Killed outright (no chance to save on the way out) right after the roof floor's design is chosen:
// what the frames before had saved is enough to resume the building there.
TEST(BuildingResumeRun, AKilledGameResumesTheBuildingWhereItWas) {
    const fs::path dataDir = fs::temp_directory_path() / ("storeyline-building-kill-" + std::to_string(::getpid()));
    fs::remove_all(dataDir);
    const std::string dir = dataDir.string();
    int designs = 0;
    bool onDisk = false;
    bool killed = false;
    const std::string seen = RunStoreylineKilledWhen(
        {"--frames", "100000", "--headless", "--autoplay", "--log-level", "info", "--dt", "0.02", "--data-dir", dir},
        [&](const std::string& line, const std::string&) {
            if (line.find("Autoplay: take floor design") == std::string::npos || ++designs < 2) return false;
            // The save is written on its own thread, so a log line after the choice says nothing of the
            // disk: the kill waits until the file itself holds the roof floor's design.
            onDisk = WaitForRoofDesignOnDisk(dataDir);
            return true;
        },
        killed);
    ASSERT_TRUE(onDisk) << seen;
    ASSERT_TRUE(killed) << seen;

    // The kill may land between the save's steps (the new file written, not yet moved into place); the
    // next start then reads the newest whole copy, so only what the game resumes is checked.
    int status = -1;
    const std::string common = " --headless --autoplay --strict --log-level info --dt 0.02 --data-dir '";
    const std::string played = RunStoreyline("--frames 3000" + common + dir + "'", status);
    ASSERT_EQ(status, 0) << played;
    const std::string second = played.substr(0, played.find("Autoplay: level completed"));
    EXPECT_EQ(second.find("Floor 'Floor' (1) built"), std::string::npos) << second;
    EXPECT_EQ(second.find("Autoplay: take floor design"), std::string::npos) << second;
    EXPECT_NE(second.find("Floor 'RoofFloor' (2) built"), std::string::npos) << second;
    const engine::Json resumed = LevelOneBuilding(dataDir);
    ASSERT_EQ(resumed["LevelsStates"].size(), 2u) << resumed.dump();
    EXPECT_EQ(resumed["LevelsStates"][0]["CompletedStagesCount"], 4) << resumed.dump();
    fs::remove_all(dataDir);
}

}  // namespace
