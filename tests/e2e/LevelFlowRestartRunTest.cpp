#include "RunStoreyline.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <string>

namespace {
namespace fs = std::filesystem;

// What the run's closing line says: the level built, the money and the keys.
struct Summary {
    int level = -1;
    int money = -1;
    int keys = -1;
};

Summary SummaryOf(const std::string& output) {
    std::smatch m;
    Summary s;
    if (std::regex_search(output, m, std::regex(R"(storeyline: [^\n]*level (\d+), money (-?\d+), keys (-?\d+))"))) {
        s.level = std::stoi(m[1].str());
        s.money = std::stoi(m[2].str());
        s.keys = std::stoi(m[3].str());
    }
    return s;
}

class LevelFlowRestartRun : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir = fs::temp_directory_path() / ("storeyline-level-end-" + std::to_string(::getpid()));
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
    }
    void TearDown() override { fs::remove_all(dataDir); }

    std::string Play(const std::string& args, int& status) {
        return RunStoreyline("--headless --strict --dt 0.02 " + args + " --data-dir '" + dataDir.string() + "'", status);
    }

    fs::path dataDir;
};

// A player who closes the game on the level-completed window finds the next level with the money and
// keys every level starts with, not what the last one left; a level left in the middle keeps its own.
TEST_F(LevelFlowRestartRun, ClosedOnTheCompletedWindowTheNextLevelStartsWithFreshWallets) {
    int status = -1;
    std::string completed = Play("--autoplay --levels 1 --frames 40000", status);
    ASSERT_EQ(status, 0) << completed;
    const Summary atWindow = SummaryOf(completed);
    ASSERT_EQ(atWindow.level, 1) << completed;
    ASSERT_TRUE(atWindow.money != 500 || atWindow.keys != 0) << "the level earned nothing to carry\n" << completed;

    std::string restarted = Play("--frames 30", status);
    ASSERT_EQ(status, 0) << restarted;
    const Summary next = SummaryOf(restarted);
    EXPECT_EQ(next.level, 2) << restarted;
    EXPECT_EQ(next.money, 500) << restarted;
    EXPECT_EQ(next.keys, 0) << restarted;

    // Into level 2 and out again in the middle of it: its money is its own.
    std::string midPlay = Play("--autoplay --frames 2500", status);
    ASSERT_EQ(status, 0) << midPlay;
    const Summary left = SummaryOf(midPlay);
    ASSERT_EQ(left.level, 2) << midPlay;
    ASSERT_NE(left.money, 500) << "level 2 neither paid nor earned\n" << midPlay;

    std::string resumed = Play("--frames 30", status);
    ASSERT_EQ(status, 0) << resumed;
    const Summary again = SummaryOf(resumed);
    EXPECT_EQ(again.level, 2) << resumed;
    EXPECT_EQ(again.money, left.money) << resumed;
    EXPECT_EQ(again.keys, left.keys) << resumed;
}

}  // namespace
