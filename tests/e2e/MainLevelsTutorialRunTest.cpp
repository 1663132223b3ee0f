#include "RunStoreyline.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {
namespace fs = std::filesystem;

struct Expected {
    const char* level;
    // Steps the autoplay is sure to see through, in order; the first is the level's first job.
    std::vector<const char*> steps;
    // A later step that waits on the player's own pace: a quick player may finish the level before it
    // shows (ShippedMain1Tutorial shows it), but it never shows before the steps above are done.
    const char* notBefore = nullptr;
};

// The part of the run that plays one level: from its area's creation to its completion.
std::string LevelPart(const std::string& out, const std::string& level) {
    const size_t from = out.find("Level area \"Levels/" + level + "\"");
    if (from == std::string::npos) return {};
    const size_t to = out.find("Autoplay: level completed", from);
    return out.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

// Every main level starts by pointing the player at its first job and leads on from there while the
// autoplay plays it: each step shows, then ends, one after another, the first before anything else of
// the tutorial.
TEST(MainLevelsTutorialRun, EachMainLevelLeadsThePlayerThroughItsSteps) {
    const fs::path dataDir = fs::temp_directory_path() / ("storeyline-main-tutorials-" + std::to_string(::getpid()));
    fs::remove_all(dataDir);
    int status = -1;
    const std::string out = RunStoreyline("--headless --autoplay --strict --frames 200000 --levels 6 --dt 0.02 "
                                          "--log-level info --data-dir '" + dataDir.string() + "'",
                                          status);
    fs::remove_all(dataDir);
    ASSERT_EQ(status, 0) << out;
    const std::vector<Expected> levels{
        {"Main1", {"OpenParking", "PlugCar", "CollectEarnings"}, "SecondBay"},
        {"Main2", {"DigPit"}},
        {"Main3", {"BuildShed", "LiftRings"}},
        {"Main4", {"BuildShed"}},
    };
    for (const auto& level : levels) {
        SCOPED_TRACE(level.level);
        const std::string part = LevelPart(out, level.level);
        ASSERT_FALSE(part.empty()) << out;
        EXPECT_EQ(part.find("Tutorial step '"), part.find(std::string("Tutorial step '") + level.steps.front() + "' shows"))
            << part;
        size_t at = 0;
        for (const char* step : level.steps) {
            const size_t shown = part.find(std::string("Tutorial step '") + step + "' shows", at);
            ASSERT_NE(shown, std::string::npos) << step << "\n" << part;
            const size_t done = part.find(std::string("Tutorial step '") + step + "' done", shown);
            ASSERT_NE(done, std::string::npos) << step << "\n" << part;
            at = done;
        }
        if (level.notBefore) {
            const size_t shown = part.find(std::string("Tutorial step '") + level.notBefore + "' shows");
            EXPECT_TRUE(shown == std::string::npos || shown > at) << part;
        }
    }
    EXPECT_NE(LevelPart(out, "Main1").find("and starts the UnlockParkingZone show"), std::string::npos);
}

}  // namespace
