#include "game/foundation/save/SavePacker.h"

#include "RunStoreyline.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace {
namespace fs = std::filesystem;

// Building level 1 earns enough experience for a level-up whose booster window the driver answers as a
// finger would; the booster chosen and the player level are in the save, and the finished floors'
// residents paid their keys before the level ended.
TEST(AutoplayLevelUpRun, TheFirstLevelRaisesThePlayerLevelAndABoosterIsChosenInItsWindow) {
    const fs::path data = fs::temp_directory_path() / ("storeyline-level-up-" + std::to_string(::getpid()));
    fs::remove_all(data);
    int status = -1;
    std::string output = RunStoreyline(
        "--headless --autoplay --strict --log-level info --frames 7000 --dt 0.02 --data-dir '" + data.string() + "'",
        status);
    ASSERT_EQ(status, 0) << output;
    const size_t levelUp = output.find("Player level 2:");
    const size_t chosen = output.find("Permanent booster ");
    const size_t completed = output.find("Autoplay: level completed");
    ASSERT_NE(levelUp, std::string::npos) << output;
    ASSERT_NE(chosen, std::string::npos) << output;
    EXPECT_LT(levelUp, chosen);
    EXPECT_LT(chosen, completed) << "chosen during level 1";
    std::smatch keys;
    ASSERT_TRUE(std::regex_search(output, keys, std::regex(R"(Autoplay: level completed with money \d+, keys (\d+))")))
        << output;
    EXPECT_GT(std::stoi(keys[1].str()), 0) << "the residents of level 1's floors paid their keys";

    std::stringstream bytes;
    bytes << std::ifstream(data / "save.dat", std::ios::binary).rdbuf();
    auto save = game::SavePacker().Unpack(bytes.str());
    EXPECT_GE(save["PlayerLeveling"]["Level"].get<int>(), 2) << save.dump();
    float coefficients = 0;
    for (auto& [kind, booster] : save["PermanentBoosters"]["Boosters"].items())
        coefficients += booster["Coefficient"].get<float>();
    EXPECT_GT(coefficients, 0) << save["PermanentBoosters"].dump();
    fs::remove_all(data);
}

}  // namespace
