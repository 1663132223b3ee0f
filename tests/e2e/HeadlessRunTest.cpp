/*
 * Runs the game's executable with different command lines and judges it from outside, by its exit
 * status and its printed text. RunGame starts the program and returns both, while the fixture
 * gives each test a data folder of its own that is cleared before and after. The tests expect
 * status 0 for a finished run, 1 for a strict autoplay that falls short of its levels, and 3 for
 * start content that can't be read. Tests that need damaged content build a resources folder
 * inside the data folder, so the shipped one is left untouched.
 */
#include "RunStoreyline.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

struct RunResult {
    int status = -1;
    std::string output;
};

// Wraps RunStoreyline's status parameter into one returned value. The launcher text goes in front
// of the executable, so it must end with a space when it is not empty.
RunResult RunGame(const std::string& args, const std::string& launcher = {}) {
    RunResult r;
    r.output = RunStoreyline(args, r.status, launcher);
    return r;
}

struct HeadlessRun : ::testing::Test {
    void SetUp() override {
        // The process id and the test's name together keep tests apart when several run at once.
        // The folder is removed but not created here: a test that puts files in it first has to
        // create it.
        dataDir = fs::temp_directory_path() / ("storeyline-e2e-" + std::to_string(::getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dataDir);
    }
    void TearDown() override { fs::remove_all(dataDir); }
    fs::path dataDir;
};

// The summary gives frames per second, the busy time per frame and the worst frame of play: the start-up
// and loading frames before the level starts are not counted, whatever they cost.
TEST_F(HeadlessRun, TheSummaryGivesFramesPerSecondBusyTimeAndTheWorstFrameOfPlay) {
    // The groups are frames per second, busy time and worst frame, in that order. The newline at
    // the end ties the worst frame to the end of its line.
    const std::regex stats(R"(fps ([0-9.]+), busy ([0-9.]+) ms/frame, worst ([0-9.]+) ms\n)");
    struct Case {
        int frames;
        bool played;
        bool screenshot;  // the frames stepped before a screenshot are timed too
    };
    // With a step of 0.02 s, 5 frames simulate 0.1 s, which ends before a level starts, and 400
    // frames simulate 8 s, which reaches play.
    for (const Case c : {Case{5, false, false}, Case{400, true, false}, Case{400, true, true}}) {
        // The cases share one folder, so it is emptied each time; otherwise a case could start
        // from what the previous run saved.
        fs::remove_all(dataDir);
        const std::string shot = c.screenshot ? " --screenshot '" + (dataDir / "shot.png").string() + "'" : "";
        auto r = RunGame("--headless --autoplay --frames " + std::to_string(c.frames) + " --dt 0.02 --data-dir '" +
                         dataDir.string() + "'" + shot);
        ASSERT_EQ(r.status, 0) << r.output;
        std::smatch m;
        ASSERT_TRUE(std::regex_search(r.output, m, stats)) << r.output;
        EXPECT_GT(std::stod(m[1].str()), 0) << c.frames;
        EXPECT_GT(std::stod(m[2].str()), 0) << c.frames;
        // The unplayed case compares the printed text, so even a worst frame of "0.01" would fail
        // it.
        if (c.played)
            EXPECT_GT(std::stod(m[3].str()), 0) << "frames of play were timed";
        else
            EXPECT_EQ(m[3].str(), "0.00") << "no level was played yet";
    }
}

TEST_F(HeadlessRun, RunsTheRequestedFramesAndPrintsItsSummary) {
    auto r = RunGame("--headless --frames 600 --dt 0.0166667 --data-dir '" + dataDir.string() + "'");
    ASSERT_EQ(r.status, 0) << r.output;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(r.output, m, std::regex(R"(frames (\d+), simulated ([0-9.]+) s)"))) << r.output;
    EXPECT_EQ(m[1].str(), "600");
    // 600 frames of 0.0166667 s make 10.00002 s. The tolerance takes in rounding but is smaller
    // than one frame, so a frame too many or too few in the simulated time fails.
    EXPECT_NEAR(std::stod(m[2].str()), 10.0, 0.01);
}

// An autoplay asked for more levels than its frames reach has failed, and a strict run says so in its
// exit status: a run cut short must never pass for a game played through.
TEST_F(HeadlessRun, AStrictAutoplayWhoseFramesRunOutBeforeItsLevelsFails) {
    // 300 frames of 0.02 s are 6 simulated seconds, far too few for two levels. Both runs share
    // these arguments, so the strict switch is what makes the exit status differ.
    const std::string common = "--headless --autoplay --dt 0.02 --frames 300 --levels 2 --data-dir '" + dataDir.string() + "'";
    RunResult strict = RunGame(common + " --strict");
    EXPECT_EQ(strict.status, 1) << strict.output;
    EXPECT_NE(strict.output.find("0 of the 2 levels asked for were completed when the run's 300 frames ran out"),
              std::string::npos)
        << strict.output;
    RunResult lenient = RunGame(common);
    EXPECT_EQ(lenient.status, 0) << lenient.output;
}

TEST_F(HeadlessRun, BadOptionsFailWithAClearMessage) {
    struct Case {
        std::string args;
        std::string message;
    };
    // The values fail at different stages: "abc" is not a number at all, while nan, -inf, 0 and
    // 1e300 read as numbers and must be refused by the range, and 1e99 as a frame count. The
    // quoted '' reaches the game as an empty argument, not as a missing one.
    for (const Case& c : {Case{"--frames -3", "--frames"}, Case{"--no-such-option", "no-such-option"},
                          Case{"--headless --frames 1 --resources /nonexistent", "resources folder not found"},
                          Case{"--log-level loud", "--log-level"},
                          Case{"--dt nan", "--dt: nan is not a frame time; give seconds from 0.0001 to 1"},
                          Case{"--dt 1e300", "--dt: 1e300 is not a frame time; give seconds from 0.0001 to 1"},
                          Case{"--dt -inf", "--dt: -inf is not a frame time"},
                          Case{"--dt 0", "--dt: 0 is not a frame time"},
                          Case{"--frames abc", "--frames: 'abc' is not a number"},
                          Case{"--frames 1e99", "--frames: 1e99 is not a whole number of frames"},
                          Case{"--headless --frames 1 --data-dir ''", "--data-dir: an empty folder name is not a folder"},
                          Case{"--headless --frames 1 --resources ''", "--resources: an empty folder name"}}) {
        auto r = RunGame(c.args);
        EXPECT_NE(r.status, 0) << c.args;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.args << "\n" << r.output;
        // The size limit holds the game to a short message, with no long log or help text around
        // it.
        EXPECT_LT(r.output.size(), 300u) << r.output;
    }
}

// Content the game cannot start without ends the run with a line naming the file and a non-zero status,
// never an abort.
TEST_F(HeadlessRun, BrokenStartContentStopsCleanly) {
    struct Case {
        const char* name;
        const char* file;  // under resources/
        int keep;          // bytes kept; -1 removes the file
        std::vector<std::string> lines;
    };
    // A missing order file needs just the stopping line, but a truncated one must first name the
    // parse problem. A truncated input map must likewise be named before the line that stops the
    // game.
    const Case cases[] = {
        {"no levels order", "Configs/LevelsOrder.json", -1,
         {"storeyline: the game stopped: Configs/LevelsOrder is missing or unreadable"}},
        {"truncated levels order", "Configs/LevelsOrder.json", 40,
         {"Resource 'Configs/LevelsOrder': is not valid JSON",
          "storeyline: the game stopped: Configs/LevelsOrder is missing or unreadable"}},
        {"truncated input map", "Settings/Input.json", 100,
         {"Settings/Input: not a readable action map document",
          "storeyline: the game stopped: The input action map \"Settings/Input\" does not read"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path resources = dataDir / "resources";
        fs::remove_all(resources);
        // Creates the parent alone, since the recursive copy makes the resources folder itself.
        // Each case starts from a fresh copy, so damage from the case before does not carry over.
        fs::create_directories(dataDir);
        fs::copy(STOREYLINE_RESOURCES_DIR, resources, fs::copy_options::recursive);
        if (c.keep < 0) {
            fs::remove(resources / c.file);
        } else {
            // resize_file pads a shorter file with zero bytes instead of cutting it, so keep must
            // stay below the file's real size.
            fs::resize_file(resources / c.file, static_cast<uintmax_t>(c.keep));
        }
        auto r = RunGame("--headless --frames 30 --resources '" + resources.string() + "' --data-dir '" +
                         (dataDir / "data").string() + "'");
        EXPECT_EQ(r.status, 3) << r.output;
        for (auto& line : c.lines) EXPECT_NE(r.output.find(line), std::string::npos) << line << "\n" << r.output;
        // The C++ runtime prints "terminate called" when an exception escapes, so the word would
        // give away an abort.
        EXPECT_EQ(r.output.find("terminate"), std::string::npos) << r.output;
    }
}

// A resources folder the game may not look into is broken start content too: one line and status 3.
// Permissions do not stop the superuser, so then the closed folder is tried as nobody; a loop where
// the scenes should be fails the same way for anyone.
TEST_F(HeadlessRun, AResourcesFolderTheGameCannotReadStopsCleanly) {
    // For the superuser this prefix drops the user, the group and the extra groups, so that closed
    // permissions really apply. For anyone else it is empty, as their own rights are already
    // stopped.
    const std::string nobody = ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
    const std::string executable = STOREYLINE_EXECUTABLE;
    int reachable = -1;
    // Puts the executable's path in as $0 of a small shell command, which exits with 0 if the user
    // it runs as can reach and execute the game. A build under a private home folder, for example,
    // would fail this.
    RunStoreyline("", reachable, nobody + "/bin/sh -c 'test -x \"$0\"' ");
    struct Case {
        const char* name;
        bool closed;  // else a loop
    };
    for (const Case& c : {Case{"a closed folder", true}, Case{"a loop for its scenes", false}}) {
        SCOPED_TRACE(c.name);
        fs::path resources = dataDir / "resources";
        fs::create_directories(resources);
        // The data folders are opened to everyone, so that the other user can pass through to them
        // and write; otherwise the run could fail for a reason this test is not about.
        fs::permissions(dataDir, fs::perms::all);
        fs::create_directories(dataDir / "data");
        fs::permissions(dataDir / "data", fs::perms::all);
        std::string launcher;
        if (c.closed) {
            // Skips this one case, not the test. Nothing has been put into resources yet, so the
            // loop case can still create its link under the name Scenes.
            if (!nobody.empty() && reachable != 0) {
                std::printf("skipped %s: nobody cannot run %s from here\n", c.name, executable.c_str());
                continue;
            }
            // Must come before the folder is closed, since an ordinary user can't create anything
            // in it afterwards.
            fs::create_directories(resources / "Scenes");
            fs::permissions(resources, fs::perms::none);
            launcher = nobody;
        } else {
            // The relative target is looked up beside the link, so Scenes leads back to itself.
            // Following it fails for the superuser as well, which is why this case needs no
            // launcher.
            fs::create_directory_symlink("Scenes", resources / "Scenes");
        }
        auto r = RunGame("--headless --frames 30 --resources '" + resources.string() + "' --data-dir '" +
                             (dataDir / "data").string() + "'",
                         launcher);
        // Rights come back before any check: an ordinary user could not otherwise delete the
        // folder, here or in TearDown. Removing it then lets the next case set up its own.
        fs::permissions(resources, fs::perms::owner_all);
        fs::remove_all(resources);
        EXPECT_EQ(r.status, 3) << r.output;
        EXPECT_NE(r.output.find("storeyline: the game stopped: cannot read the resources folder " + resources.string()),
                  std::string::npos)
            << r.output;
        EXPECT_EQ(r.output.find("terminate"), std::string::npos) << r.output;
        EXPECT_LT(r.output.size(), 300u) << r.output;
    }
}

}  // namespace
