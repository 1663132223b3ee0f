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

const char* const kShed = "Shed_1f816fb7-6f9c-5204-abea-79c529ee999a";
const char* const kShedStep = "ShedStep_23c4cc2d-b4d6-55b2-9f04-604fd05c3de6";

// A level-4 (Main2) save with the shed at the given number of finished stages and its step open.
void WriteShedSave(const fs::path& dataDir, int shedStages) {
    std::stringstream bytes;
    bytes << std::ifstream(fs::path(STOREYLINE_FIXTURES_DIR) / "fuzz/save_decode/level-4-save.dat", std::ios::binary).rdbuf();
    game::SavePacker packer;
    engine::Json save = packer.Unpack(bytes.str());
    engine::Json& states = save["LevelsState"]["LevelsState"]["4"]["SaveableStates"];
    states[kShed]["CompletedStagesCount"] = shedStages;
    states[kShedStep]["Status"] = "Unlocked";
    fs::create_directories(dataDir);
    std::ofstream(dataDir / "save.dat", std::ios::binary) << packer.Pack(save);
}

// Main2 resumed with its shed half built starts the player at the shed instead of at the far entrance;
// a shed not yet begun, or finished, leaves the player at the entrance.
TEST(ShedResumeRun, AHalfBuiltShedTakesThePlayerToItOnAResume) {
    for (int stages : {0, 1, 2}) {
        SCOPED_TRACE(stages);
        const fs::path dataDir =
                fs::temp_directory_path() / ("storeyline-shed-" + std::to_string(::getpid()) + "-" + std::to_string(stages));
        fs::remove_all(dataDir);
        WriteShedSave(dataDir, stages);
        SeedConsent(dataDir);
        int status = -1;
        const std::string output = RunStoreyline(
                "--headless --strict --log-level info --frames 30 --dt 0.02 --data-dir '" + dataDir.string() + "'", status);
        EXPECT_EQ(status, 0) << output;
        EXPECT_NE(output.find("Level area \"Levels/Main2\""), std::string::npos) << output;
        EXPECT_EQ(output.find("starts at 'Shed', 1 of its stages built") != std::string::npos, stages == 1) << output;
        fs::remove_all(dataDir);
    }
}

}  // namespace
