/*
 * Starts the game through RunStoreyline on a data folder of its own and judges each start by the
 * lines the run logs and the save.dat it leaves. The fixture empties the folder and seeds the
 * consent before each test, then removes the folder afterwards. On that base a test either starts
 * with no save, packs a save by hand before the run, or lets the autoplay write one and compares
 * the next run with it. The run must end before save.dat is read, and a save must be in place
 * before the run begins.
 */
#include "engine/core/Reflection.h"
#include "game/foundation/save/SavePacker.h"

#include "RunStoreyline.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {
namespace fs = std::filesystem;


struct StartAndResume : ::testing::Test {
    void SetUp() override {
        // The process id separates test processes running side by side, and the test name
        // separates the tests within one process.
        dataDir = fs::temp_directory_path() / ("storeyline-resume-" + std::to_string(::getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left behind under the same process id could hold a save.dat and turn the fresh
        // start into a resume.
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
        SeedConsent(dataDir);
    }
    void TearDown() override { fs::remove_all(dataDir); }
    // Starts the game without the autoplay, so a test sees what the start itself logs. The exit
    // status comes back through the reference.
    std::string Run(int& status) {
        return RunStoreyline("--headless --frames 300 --log-level info --data-dir '" + dataDir.string() + "'", status);
    }
    fs::path dataDir;
};

TEST_F(StartAndResume, AFreshStartRunsTheNineStepsInOrderAndBuildsLevelOne) {
    int status = -1;
    std::string out = Run(status);
    ASSERT_EQ(status, 0) << out;
    size_t at = 0;
    for (int step = 1; step <= 9; ++step) {
        // Searching from the previous step's match enforces the order: with step 3 found at offset
        // 500, a step 4 logged only at offset 400 is not found and the test fails.
        size_t found = out.find("Start step " + std::to_string(step) + "/9", at);
        ASSERT_NE(found, std::string::npos) << "step " << step << "\n" << out;
        at = found;
        if (step == 8) {
            size_t area = out.find("Level area \"Levels/Tutorial1\"", at);
            EXPECT_NE(area, std::string::npos) << out;
        }
    }
    EXPECT_NE(out.find("Attempts: 0 at the current level, 0 levels started"), std::string::npos) << out;
    EXPECT_EQ(out.find("processing command for signal: StartApp"), std::string::npos) << out;
}

// A save left by an earlier run: the game goes on at its level with its attempt counters.
TEST_F(StartAndResume, ASavedRunResumesItsLevelAndAttempts) {
    // The two counters differ, 6 and 2, so a run that swapped them would fail the check below.
    engine::Json save = engine::Json::parse(R"({
        "header": {"saveDate": {"$date": 1700000000000}, "serializationVersion": 1},
        "LevelSave": {"Level": 4},
        "LastAttemptSave": {"OverallStartedLevels": 6, "Attempt": 2},
        "LevelsState": {"LevelsState": {}},
        "GameAnalyticEvents": {"EventData": []}})");
    // The temporary stream closes at the end of this statement, so the whole save is on disk
    // before the game starts.
    std::ofstream(dataDir / "save.dat", std::ios::binary) << game::SavePacker().Pack(save);

    int status = -1;
    std::string out = Run(status);
    ASSERT_EQ(status, 0) << out;
    EXPECT_NE(out.find("Attempts: 2 at the current level, 6 levels started"), std::string::npos) << out;
    EXPECT_NE(out.find("Level area \"Levels/Main2\""), std::string::npos) << out;
    EXPECT_EQ(out.find("Error while processing save"), std::string::npos) << out;
}

// Entering the game counts an attempt and saves it; the next run goes on from the saved counters.
TEST_F(StartAndResume, APlayedRunSavesItsAttemptsAndTheNextRunResumesThem) {
    int status = -1;
    std::string first = RunStoreyline(
        "--headless --autoplay --frames 300 --log-level info --data-dir '" + dataDir.string() + "'", status);
    ASSERT_EQ(status, 0) << first;
    std::ifstream file(dataDir / "save.dat", std::ios::binary);
    ASSERT_TRUE(file) << "no save.dat after the first run\n" << first;
    std::stringstream bytes;
    bytes << file.rdbuf();
    engine::Json save = game::SavePacker().Unpack(bytes.str());
    ASSERT_TRUE(save.contains("LastAttemptSave")) << save.dump();
    // Both counters are read from the save instead of being fixed here, so the second run is held
    // to whatever the first one wrote.
    const int attempt = save["LastAttemptSave"]["Attempt"].get<int>();
    const int overall = save["LastAttemptSave"]["OverallStartedLevels"].get<int>();
    EXPECT_GE(overall, 1) << save.dump();
    for (const char* record : {"LevelSave", "LevelsState", "GameAnalyticEvents"}) EXPECT_TRUE(save.contains(record)) << record;

    std::string second = Run(status);
    ASSERT_EQ(status, 0) << second;
    EXPECT_NE(second.find("Attempts: " + std::to_string(attempt) + " at the current level, " + std::to_string(overall) +
                          " levels started"),
              std::string::npos)
        << second;
    // The shipped order's first five levels.
    const char* const areas[] = {"Tutorial1", "Tutorial2", "Main1", "Main2", "Main3"};
    const int level = save["LevelSave"]["Level"].get<int>();
    // Guards the index below: levels count from 1, so level 4 reads areas[3], Main2.
    ASSERT_TRUE(level >= 1 && level <= 5) << save.dump();
    EXPECT_NE(second.find(std::string("Level area \"Levels/") + areas[level - 1] + "\""), std::string::npos) << second;
}

}  // namespace
