#include "RunStoreyline.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {
namespace fs = std::filesystem;

// Tutorial1's last step shows the level goal as it appears: the camera flies there with gameplay input
// off and comes back. The press held when the input went off is over by then; the builder still
// walks onto the goal once the finger is put down again, so the level ends within its few minutes.
TEST(TutorialGoalShowRun, TheGoalShowLeavesTheBuilderWalkingOntoTheGoal) {
    const fs::path dataDir = fs::temp_directory_path() / ("storeyline-goal-show-" + std::to_string(::getpid()));
    fs::remove_all(dataDir);
    int status = -1;
    const std::string out = RunStoreyline("--headless --autoplay --strict --frames 15000 --levels 1 --dt 0.02 "
                                          "--log-level info --data-dir '" + dataDir.string() + "'",
                                          status);
    fs::remove_all(dataDir);
    ASSERT_EQ(status, 0) << out;
    const size_t show = out.find("Tutorial step 'ReachGoal' shows \"Finish the building and step onto the goal\" "
                                 "and starts the LevelGoal show");
    ASSERT_NE(show, std::string::npos) << out;
    EXPECT_NE(out.find("Autoplay: level completed", show), std::string::npos) << out;
}

}  // namespace
