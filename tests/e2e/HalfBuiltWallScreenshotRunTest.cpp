#include "RunStoreyline.h"

#include <nlohmann/json.hpp>
#include <stb_image.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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

// The first level drawn with --screenshot, once as shipped (the wall waits as a ghost) and once from a
// copy of the content whose wall template has its lower half of rows built, as the builders leave it
// halfway: the built rows show as bricks under the ghost of the rest. The pictures stay in the build
// folder ("wall-ghost.png", "wall-half-built.png") for a person to look at.
TEST(HalfBuiltWallScreenshotRun, TheFirstLevelShowsBuiltRowsBelowTheGhostOfTheRest) {
    const fs::path work = fs::temp_directory_path() / ("storeyline-wall-" + std::to_string(::getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
    fs::copy(STOREYLINE_RESOURCES_DIR, work / "resources", fs::copy_options::recursive);

    const fs::path wallPath = work / "resources" / "Templates" / "Construction" / "WallSection.json";
    nlohmann::ordered_json wall = nlohmann::ordered_json::parse(std::ifstream(wallPath));
    int staged = 0;
    for (auto& child : wall["children"])
        if (child["name"] == "Segments") {
            auto& rows = child["children"];
            for (size_t r = 0; r < rows.size() / 2; ++r, ++staged) {
                rows[r]["components"][0]["fields"]["Staged"] = true;
                for (auto& brick : rows[r]["children"]) brick["components"][0]["enabled"] = true;
            }
        }
    ASSERT_EQ(staged, 3);
    std::ofstream(wallPath) << wall.dump(2);

    int status = -1;
    const std::string common = " --frames 30 --dt 0.02 --strict --data-dir '" + (work / "data").string() + "'";
    std::string shipped = RunStoreyline("--screenshot wall-ghost.png" + common, status);
    if (shipped.find("no offscreen GL context") != std::string::npos) GTEST_SKIP() << shipped;
    ASSERT_EQ(status, 0) << shipped;
    std::string half = RunStoreyline(
        "--resources '" + (work / "resources").string() + "' --screenshot wall-half-built.png" + common, status);
    ASSERT_EQ(status, 0) << half;

    const int before = BrickPixels("wall-ghost.png");
    const int after = BrickPixels("wall-half-built.png");
    EXPECT_GE(before, 0);
    EXPECT_GT(after, before + 300) << "the built rows show";
    fs::remove_all(work);
}

}  // namespace
