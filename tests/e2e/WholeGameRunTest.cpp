#include "game/foundation/save/SavePacker.h"

#include "RunStoreyline.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

// Tutorial1, Tutorial2 and Main1 to Main4: the level number after the last is where the game has ended.
constexpr int kShippedLevels = 6;
// Simulated seconds one level may take the autoplay, as for the uninterrupted run.
constexpr int kWholeGameSecondsLimit = 600;

// The level the save in dataDir holds as the one to play: from the newest whole copy, as the game reads
// it, 1 when neither copy decodes (a fresh start).
int SavedLevel(const fs::path& dataDir) {
    for (const char* name : {"save.dat", "save.dat.bak"}) {
        std::ifstream file(dataDir / name, std::ios::binary);
        if (!file) continue;
        std::stringstream bytes;
        bytes << file.rdbuf();
        try {
            auto save = game::SavePacker().Unpack(bytes.str());
            if (save.contains("LevelSave")) return save["LevelSave"]["Level"].get<int>();
        } catch (const std::exception&) {
            // a copy cut short by the kill; the other one is whole
        }
    }
    return 1;
}

// The level numbers whose start the run announced, in order.
std::vector<int> StartedLevels(const std::string& output) {
    std::vector<int> started;
    const std::regex start(R"(level_start: \('level_number' = '(\d+)')");
    for (auto it = std::sregex_iterator(output.begin(), output.end(), start); it != std::sregex_iterator(); ++it)
        started.push_back(std::stoi((*it)[1].str()));
    return started;
}

bool LoggedAnError(const std::string& output) {
    return output.rfind("error:", 0) == 0 || output.find("\nerror:") != std::string::npos;
}

std::vector<std::string> Arguments(int levelsLeft, const std::string& dir) {
    return {"--headless", "--autoplay",  "--strict",
            "--log-level", "info",       "--dt",
            "0.02",        "--levels",   std::to_string(levelsLeft),
            "--frames",    std::to_string(levelsLeft * (kWholeGameSecondsLimit + 20) * 50),
            "--data-dir",  dir};
}

// The whole game from a fresh start, killed outright ten times at moments drawn from a fixed seed (some
// mid-level, some as a level ends, some while a save is being written), and started again on the same data
// folder each time: every start resumes the level the save holds, no run logs an error, and the last run
// plays on to the end of the game.
TEST(WholeGameRun, TenKillsAndRestartsStillReachTheEndOfTheGame) {
    const fs::path dataDir = fs::temp_directory_path() / ("storeyline-whole-game-" + std::to_string(::getpid()));
    fs::remove_all(dataDir);
    const std::string dir = dataDir.string();
    std::mt19937 random(57);
    std::uniform_int_distribution<int> linesBeforeKill(20, 140);
    std::string story;
    for (int kill = 0; kill < 10; ++kill) {
        const int saved = SavedLevel(dataDir);
        ASSERT_LE(saved, kShippedLevels) << "the game ended before the tenth kill; draw the kills sooner\n" << story;
        const int after = linesBeforeKill(random);
        int lines = 0;
        bool killed = false;
        const std::string seen = RunStoreylineKilledWhen(
            Arguments(kShippedLevels + 1 - saved, dir),
            [&](const std::string&, const std::string&) { return ++lines >= after; }, killed);
        story += "run " + std::to_string(kill + 1) + ": save held level " + std::to_string(saved) + ", killed after " +
                 std::to_string(after) + " lines\n";
        ASSERT_TRUE(killed) << story << seen;
        EXPECT_FALSE(LoggedAnError(seen)) << story << seen;
        const std::vector<int> started = StartedLevels(seen);
        if (!started.empty()) {
            EXPECT_EQ(started.front(), saved) << story << seen;
        }
    }

    const int saved = SavedLevel(dataDir);
    int status = -1;
    std::string command;
    for (const std::string& a : Arguments(kShippedLevels + 1 - saved, dir)) command += "'" + a + "' ";
    const std::string last = RunStoreyline(command, status);
    story += "last run: save held level " + std::to_string(saved) + "\n";
    ASSERT_EQ(status, 0) << story << last;
    const std::vector<int> started = StartedLevels(last);
    ASSERT_FALSE(started.empty()) << story << last;
    EXPECT_EQ(started.front(), saved) << story << last;
    EXPECT_EQ(started.back(), kShippedLevels) << story << last;
    EXPECT_EQ(SavedLevel(dataDir), kShippedLevels + 1) << story << last;
    std::cout << story;
    fs::remove_all(dataDir);
}

}  // namespace
