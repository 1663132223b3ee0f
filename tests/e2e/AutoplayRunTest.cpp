#include "game/foundation/save/SavePacker.h"

#include "RunStoreyline.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace {
namespace fs = std::filesystem;

class AutoplayRun : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir = fs::temp_directory_path() / ("storeyline-autoplay-" + std::to_string(::getpid()));
        fs::remove_all(dataDir);
    }
    void TearDown() override { fs::remove_all(dataDir); }
    fs::path dataDir;
};

// The driver builds the floors of level 1 and walks the player into its completion zone with joystick
// drags; the level number is saved as 2 once the level is completed.
TEST_F(AutoplayRun, WalksIntoTheFirstCompletionZoneAndTheSavedLevelBecomesTwo) {
    int status = -1;
    std::string output = RunStoreyline(
        "--headless --autoplay --strict --log-level info --frames 7500 --dt 0.02 --data-dir '" + dataDir.string() + "'",
        status);
    ASSERT_EQ(status, 0) << output;
    EXPECT_NE(output.find("Floor 'Floor' (1) built"), std::string::npos) << output;
    EXPECT_LT(output.find("Floor 'Floor' (1) built"), output.find("Autoplay: level completed")) << output;
    // The money the floors' segments threw was walked over before the level ended.
    std::smatch money;
    ASSERT_TRUE(std::regex_search(output, money, std::regex(R"(Autoplay: level completed with money (\d+))"))) << output;
    EXPECT_GT(std::stoi(money[1].str()), 500) << output;

    std::smatch m;
    ASSERT_TRUE(std::regex_search(output, m, std::regex(R"(storeyline: [^\n]*level (\d+))"))) << output;
    EXPECT_GE(std::stoi(m[1].str()), 2) << output;

    std::ifstream file(dataDir / "save.dat", std::ios::binary);
    ASSERT_TRUE(file) << "no save.dat in " << dataDir << "\n" << output;
    std::stringstream bytes;
    bytes << file.rdbuf();
    auto save = game::SavePacker().Unpack(bytes.str());
    ASSERT_TRUE(save.contains("LevelSave")) << save.dump();
    EXPECT_GE(save["LevelSave"]["Level"].get<int>(), 2) << save.dump();
}

}  // namespace
