#include "RunStoreyline.h"

#include <stb_image.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {
namespace fs = std::filesystem;

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    bool Load(const fs::path& png) {
        int n = 0;
        unsigned char* data = stbi_load(png.string().c_str(), &width, &height, &n, 4);
        if (!data) return false;
        rgba.assign(data, data + static_cast<size_t>(width) * height * 4);
        stbi_image_free(data);
        return true;
    }
    const unsigned char* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

// The camera's clear colour, which only shows where nothing at all is drawn.
bool Void(const unsigned char* p) { return std::abs(p[0] - 48) <= 2 && std::abs(p[1] - 77) <= 2 && std::abs(p[2] - 120) <= 2; }
// The builder's yellow helmet and orange shirt, or its silhouette's blue where a wall hides it.
bool Builder(const unsigned char* p) {
    int r = p[0], g = p[1], b = p[2];
    bool helmet = r > 180 && g > 150 && b < 110 && r > b + 90;
    bool shirt = r > 150 && g > 60 && g < 150 && b < 90;
    bool silhouette = b > 150 && g > r + 30 && b > r + 60;
    return helmet || shirt || silhouette;
}

// The shipped game played by the autoplay through its five levels with a picture of each main moment
// (home, each level's start, middle, floor design window, end and completed window) in build/screens/series:
// on every picture the world fills the screen (no pixel of the clear colour), the builder is on screen
// and drawn (or its silhouette) while a level is played, and no text overflows its rect.
TEST(ScreenshotSeriesRun, EveryPictureHasAWorldTheBuilderAndTextsThatFit) {
    const fs::path data = fs::temp_directory_path() / ("storeyline-screens-" + std::to_string(::getpid()));
    const fs::path screens = fs::absolute("screens") / "series";
    fs::remove_all(data);
    fs::remove_all(screens);
    int status = -1;
    std::string out = RunStoreyline("--headless --autoplay --strict --dt 0.02 --frames 150000 --levels 5 --data-dir '" +
                                            data.string() + "' --screenshots '" + screens.string() + "'",
                                    status);
    if (out.find("no offscreen GL context") != std::string::npos) GTEST_SKIP() << out;
    ASSERT_EQ(status, 0) << out;

    std::ifstream index(screens / "shots.txt");
    ASSERT_TRUE(index) << out;
    std::string line;
    int pictures = 0, played = 0;
    bool sawHome = false, sawDesign = false, sawComplete = false;
    while (std::getline(index, line)) {
        std::istringstream in(line);
        std::string file, word, x, y;
        int overflowing = -1;
        in >> file >> word >> x;
        if (x != "-") in >> y;
        in >> word >> overflowing;
        SCOPED_TRACE(line);
        Picture p;
        ASSERT_TRUE(p.Load(screens / file));
        ++pictures;
        sawHome |= file == "home.png";
        sawDesign |= file.rfind("floor-design", 0) == 0;
        sawComplete |= file.find("-complete") != std::string::npos;
        // A patch of it, not a lone pixel that happens to share its shade.
        int voids = 0;
        for (int py = 1; py + 1 < p.height; ++py)
            for (int px = 1; px + 1 < p.width; ++px)
                voids += Void(p.At(px, py)) && Void(p.At(px - 1, py)) && Void(p.At(px + 1, py)) && Void(p.At(px, py - 1)) &&
                         Void(p.At(px, py + 1));
        EXPECT_EQ(voids, 0) << file << ": the clear colour shows";
        EXPECT_EQ(overflowing, 0) << file;
        bool playing = file.find("-start") != std::string::npos || file.find("-mid-build") != std::string::npos;
        if (!playing) continue;
        ++played;
        ASSERT_NE(x, "-") << file << ": the builder is off screen";
        int bx = std::stoi(x), by = std::stoi(y), seen = 0;
        for (int py = std::max(0, by - 40); py < std::min(p.height, by + 40); ++py)
            for (int px = std::max(0, bx - 25); px < std::min(p.width, bx + 25); ++px) seen += Builder(p.At(px, py));
        EXPECT_GT(seen, 30) << file << ": the builder is not drawn at " << bx << "," << by;
    }
    EXPECT_TRUE(sawHome);
    EXPECT_TRUE(sawDesign);
    EXPECT_TRUE(sawComplete);
    EXPECT_GE(played, 10);
    EXPECT_GE(pictures, 20);
    fs::remove_all(data);
}

}  // namespace
