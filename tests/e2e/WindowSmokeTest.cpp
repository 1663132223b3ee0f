#include "RunStoreyline.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {
namespace fs = std::filesystem;

// Opens the real window on a virtual X display, plays a few frames through it and quits cleanly.
TEST(WindowSmoke, OpensTheWindowOnAVirtualDisplayAndQuitsCleanly) {
    if (!fs::exists("/usr/bin/xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    fs::path dataDir = fs::temp_directory_path() / ("storeyline-window-" + std::to_string(::getpid()));
    fs::remove_all(dataDir);
    int status = -1;
    std::string output = RunStoreyline("--autoplay --frames 30 --log-level info --data-dir '" + dataDir.string() + "'",
                                       status, "env SDL_VIDEODRIVER=x11 xvfb-run -a ");
    fs::remove_all(dataDir);
    ASSERT_EQ(status, 0) << output;
    EXPECT_NE(output.find("Window: 540 x 960 opened"), std::string::npos) << output;
    EXPECT_NE(output.find("storeyline: frames 30,"), std::string::npos) << output;
    // Paced frames report their spread too.
    EXPECT_NE(output.find(" ms, p99 interval "), std::string::npos) << output;
}

}  // namespace
