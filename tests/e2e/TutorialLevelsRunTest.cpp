#include "game/foundation/save/SavePacker.h"

#include "RunStoreyline.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

// Simulated seconds a tutorial level may take the autoplay: a few minutes of play, not more.
constexpr int kLevelSecondsLimit = 300;

// From a fresh data folder, the autoplay plays the two tutorial levels through, each within a few
// simulated minutes, and the save then holds the first main level as the one to play.
TEST(TutorialLevelsRun, AutoplayCompletesLevelsOneAndTwoFromAFreshStart) {
    fs::path dataDir = fs::temp_directory_path() / ("storeyline-tutorials-" + std::to_string(::getpid()));
    fs::remove_all(dataDir);
    // 2 × 300 s at 50 frames per second, with the home screens between; the run ends at the second
    // level's completed window.
    int status = -1;
    std::string output = RunStoreyline(
        "--headless --autoplay --levels 2 --strict --log-level info --frames 32000 "
        "--dt 0.02 --data-dir '" +
            dataDir.string() + "'",
        status);
    ASSERT_EQ(status, 0) << output;

    std::vector<int> took;
    const std::regex completed(R"(Autoplay: level completed[^\n]* after (\d+) s)");
    for (auto it = std::sregex_iterator(output.begin(), output.end(), completed); it != std::sregex_iterator(); ++it)
        took.push_back(std::stoi((*it)[1].str()));
    ASSERT_GE(took.size(), 2u) << output;
    for (size_t i = 0; i < 2; ++i) EXPECT_LE(took[i], kLevelSecondsLimit) << "level " << i + 1 << "\n" << output;

    std::ifstream file(dataDir / "save.dat", std::ios::binary);
    ASSERT_TRUE(file) << output;
    std::stringstream bytes;
    bytes << file.rdbuf();
    auto save = game::SavePacker().Unpack(bytes.str());
    EXPECT_GE(save["LevelSave"]["Level"].get<int>(), 3) << save.dump();
    fs::remove_all(dataDir);
}

}  // namespace
