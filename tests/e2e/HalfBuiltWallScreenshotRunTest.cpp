#include "RunStoreyline.h"

#include <stb_image.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {
namespace fs = std::filesystem;

// Reddish pixels of a screenshot (bricks in the level's light, the player's brown too).
int BrickPixels(const fs::path& png) {
    int w = 0, h = 0, n = 0;
    unsigned char* rgba = stbi_load(png.string().c_str(), &w, &h, &n, 4);
    if (!rgba) return -1;
    int count = 0;
    for (int i = 0; i < w * h; ++i) {
        const int r = rgba[i * 4], g = rgba[i * 4 + 1], b = rgba[i * 4 + 2];
        if (r > 60 && r > g + 20 && r > b + 15) ++count;
    }
    stbi_image_free(rgba);
    return count;
}

// The first level drawn with --screenshot, once as it opens (its walls stage waits as ghosts) and once
// after the autoplay's builder has bought the ground floor and stood at its first wall for a few
// seconds: the built rows show as bricks under the ghost of the rest. The pictures stay in the build folder ("wall-ghost.png",
// "wall-half-built.png") for a person to look at.
TEST(HalfBuiltWallScreenshotRun, TheFirstLevelShowsBuiltRowsBelowTheGhostOfTheRest) {
    const fs::path work = fs::temp_directory_path() / ("storeyline-wall-" + std::to_string(::getpid()));
    fs::remove_all(work);
    fs::create_directories(work);

    int status = -1;
    const std::string common = " --dt 0.02 --strict --data-dir '";
    std::string shipped =
        RunStoreyline("--screenshot wall-ghost.png --frames 30" + common + (work / "opening").string() + "'", status);
    if (shipped.find("no offscreen GL context") != std::string::npos) GTEST_SKIP() << shipped;
    ASSERT_EQ(status, 0) << shipped;
    std::string half = RunStoreyline(
        "--autoplay --screenshot wall-half-built.png --frames 800" + common + (work / "building").string() + "'",
        status);
    ASSERT_EQ(status, 0) << half;

    const int before = BrickPixels("wall-ghost.png");
    const int after = BrickPixels("wall-half-built.png");
    EXPECT_GE(before, 0);
    EXPECT_GT(after, before + 300) << "the built rows show";
    fs::remove_all(work);
}

}  // namespace
