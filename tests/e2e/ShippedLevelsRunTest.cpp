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

// Simulated seconds one level may take the autoplay: a few minutes of play (the six-floor main level
// takes about six), not more.
constexpr int kLevelSecondsLimit = 600;

struct LevelsRun {
    int status = -1;
    std::string output;
    // Simulated seconds each completed level took, in order.
    std::vector<int> took;
    // The level the save holds as the one to play next.
    int savedLevel = 0;
};

// Plays the shipped levels in order from a fresh data folder until the given number is completed (or
// the frames, enough for each level's limit with the home screens between, run out).
LevelsRun PlayLevels(int levels) {
    LevelsRun run;
    fs::path dataDir =
        fs::temp_directory_path() / ("storeyline-levels-" + std::to_string(levels) + "-" + std::to_string(::getpid()));
    fs::remove_all(dataDir);
    const int frames = levels * (kLevelSecondsLimit + 20) * 50;
    run.output =
        RunStoreyline("--headless --autoplay --strict --log-level info --dt 0.02 --levels " + std::to_string(levels) +
                          " --frames " + std::to_string(frames) + " --data-dir '" + dataDir.string() + "'",
                      run.status);
    const std::regex completed(R"(Autoplay: level completed[^\n]* after (\d+) s)");
    for (auto it = std::sregex_iterator(run.output.begin(), run.output.end(), completed); it != std::sregex_iterator();
         ++it)
        run.took.push_back(std::stoi((*it)[1].str()));
    std::ifstream file(dataDir / "save.dat", std::ios::binary);
    if (file) {
        std::stringstream bytes;
        bytes << file.rdbuf();
        auto save = game::SavePacker().Unpack(bytes.str());
        if (save.contains("LevelSave")) run.savedLevel = save["LevelSave"]["Level"].get<int>();
    }
    fs::remove_all(dataDir);
    return run;
}

void ExpectPlayedThrough(const LevelsRun& run, int levels) {
    ASSERT_EQ(run.status, 0) << run.output;
    ASSERT_EQ(run.took.size(), static_cast<size_t>(levels)) << run.output;
    for (int i = 0; i < levels; ++i)
        EXPECT_LE(run.took[i], kLevelSecondsLimit) << "level " << i + 1 << "\n" << run.output;
    EXPECT_EQ(run.savedLevel, levels + 1) << run.output;
}

// The two tutorial levels, as CI plays them on every change.
TEST(ShippedLevelsRun, AutoplayCompletesLevelsOneAndTwoFromAFreshStart) { ExpectPlayedThrough(PlayLevels(2), 2); }

// Every level of the shipped order, tutorials and main levels, one after another: the whole game.
TEST(ShippedLevelsRun, AutoplayCompletesEveryShippedLevelInOrder) { ExpectPlayedThrough(PlayLevels(6), 6); }

}  // namespace
