#include "RunStoreyline.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {
namespace fs = std::filesystem;

// --debug-panel opens the developer panel over the home screen: the screenshot shows its tab row, the
// active tab lit in gold and the close button in red. The picture stays in the build folder
// ("debug-panel.png") for a person to look at.
TEST(DebugPanelScreenshotRun, TheSwitchOpensThePanelWithItsTabs) {
    const fs::path work = fs::temp_directory_path() / ("storeyline-debug-panel-" + std::to_string(::getpid()));
    fs::remove_all(work);
    // A player who consented before: the consent pop-up would otherwise cover the panel.
    SeedConsent(work);
    int status = -1;
    std::string output = RunStoreyline(
        "--debug-panel --screenshot debug-panel.png --frames 40 --dt 0.02 --strict --data-dir '" + work.string() + "'",
        status);
    if (output.find("no offscreen GL context") != std::string::npos) GTEST_SKIP() << output;
    ASSERT_EQ(status, 0) << output;
    const int gold = CountPixels("debug-panel.png", [](int r, int g, int b) {
        return r > 220 && g > 180 && g < 215 && b > 50 && b < 110;
    });
    const int red = CountPixels("debug-panel.png", [](int r, int g, int b) { return r > 160 && g < 70 && b < 70; });
    EXPECT_GT(gold, 2000) << output;  // the active tab
    EXPECT_GT(red, 2000) << output;   // the close button
    fs::remove_all(work);
}

}  // namespace
