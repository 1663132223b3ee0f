/*
 * Kills a running game in the middle of a tutorial and checks that the next run picks up at the
 * same step. The first run is forked directly, because the test needs its process id to kill it,
 * while the save on disk is polled to choose the moment. The second run goes through RunStoreyline
 * on the same folder, and its log, its screenshot and the save it leaves are checked.
 */
#include "game/foundation/save/SavePacker.h"

#include "RunStoreyline.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

const char* const kFlow = "TutorialFlow_5c2e81d0-52a1-4b7e-9f10-0a1b2c3d4e00";

engine::Json Statuses(const fs::path& dataDir) {
    std::stringstream bytes;
    bytes << std::ifstream(dataDir / "save.dat", std::ios::binary).rdbuf();
    engine::Json save = game::SavePacker().Unpack(bytes.str());
    return save["LevelsState"]["LevelsState"]["1"]["SaveableStates"][kFlow]["TasksStatuses"];
}

// The array and size checks come before the indexing, so a save with no statuses yet, or with a
// single one, counts as not there yet.
bool InSecondStep(const engine::Json& statuses) {
    return statuses.is_array() && statuses.size() > 1 && statuses[0] == "Finished" && statuses[1] == "InProgress";
}

// Looks up to 20000 times with a pause of 1 ms, so it gives up after 20 seconds at the earliest.
bool WaitForSecondStepOnDisk(const fs::path& dataDir) {
    for (int i = 0; i < 20000; ++i) {
        try {
            if (fs::exists(dataDir / "save.dat") && InSecondStep(Statuses(dataDir))) return true;
        } catch (const std::exception&) {
            // caught between the game's writes; the next look finds the whole file
        }
        ::usleep(1000);
    }
    return false;
}

// Killed outright while Tutorial1's second step (build a wall) is on screen, the game starts again at
// that step: the first stays finished, the second is shown again with its line and its arrow.
TEST(TutorialResumeRun, AKilledGameResumesTheTutorialAtItsStep) {
    const fs::path dataDir = fs::temp_directory_path() / ("storeyline-tutorial-kill-" + std::to_string(::getpid()));
    fs::remove_all(dataDir);
    const std::string dir = dataDir.string();
    std::vector<std::string> args{STOREYLINE_EXECUTABLE, "--frames", "100000", "--headless", "--autoplay",
                                  "--dt", "0.02", "--data-dir", dir};
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The pointers refer to the strings in args, which outlive the call, and execv needs the
        // null entry to find the end of the list.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    // The result is asserted only after the kill and the wait, since a failed assertion returns at
    // once and would leave the game running.
    const bool reached = WaitForSecondStepOnDisk(dataDir);
    ::kill(pid, SIGKILL);
    // Waiting reaps the child and makes sure it has stopped writing to the folder before the
    // second run opens it.
    int raw = 0;
    ::waitpid(pid, &raw, 0);
    ASSERT_TRUE(reached) << "the save never held the second step in progress";

    int status = -1;
    const fs::path shot = dataDir / "resumed.png";
    std::string second = RunStoreyline("--frames 60 --headless --autoplay --strict --log-level info --dt 0.02 --screenshot '" + shot.string() +
                                           "' --data-dir '" + dir + "'",
                                       status);
    ASSERT_EQ(status, 0) << second;
    EXPECT_TRUE(fs::exists(shot)) << second;
    EXPECT_NE(second.find("Tutorial step 'BuildWall' shows \"Stand on a glowing spot to build a wall\" with its arrow"),
              std::string::npos)
        << second;
    EXPECT_EQ(second.find("Tutorial step 'MoveToSite'"), std::string::npos) << "the finished first step stays done";
    EXPECT_GT(fs::file_size(shot), 0u);
    // The second run lasts 60 frames of 0.02 s, 1.2 simulated seconds, and the wall step must
    // still be in progress at its end.
    const engine::Json resumed = Statuses(dataDir);
    EXPECT_TRUE(InSecondStep(resumed)) << resumed.dump();
    // Setting STOREYLINE_KEEP_RUN to any value keeps the folder, with its save and screenshot, for
    // a look afterwards.
    if (!std::getenv("STOREYLINE_KEEP_RUN")) fs::remove_all(dataDir);
}

}  // namespace
