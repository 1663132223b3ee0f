/*
 * Runs the real game executable on a private data folder, then reads the save it leaves through
 * the separate save tool and checks a few saved objects of level 5. The same checks run twice,
 * after the playthrough and after a short second start on the same folder, so they also cover
 * loading the save.
 */
#include "engine/core/Reflection.h"

#include "RunStoreyline.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {
namespace fs = std::filesystem;

class PoolAndGardenRun : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps simultaneous test runs apart; clearing the folder first drops
        // leftovers of an earlier process with the same id.
        dataDir = fs::temp_directory_path() / ("storeyline-pool-garden-" + std::to_string(::getpid()));
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
    }
    void TearDown() override { fs::remove_all(dataDir); }

    engine::Json Decode() {
        const fs::path tool = fs::path(STOREYLINE_EXECUTABLE).parent_path() / "storeyline-save";
        const fs::path out = dataDir / "decoded.json";
        const std::string command = "'" + tool.string() + "' decode '" + (dataDir / "save.dat").string() + "' -o '" +
                                    out.string() + "' 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        std::ifstream in(out);
        std::stringstream s;
        s << in.rdbuf();
        // With exceptions off, text that does not parse gives a discarded value, in which StateOf
        // finds no level.
        return engine::Json::parse(s.str(), nullptr, false);
    }
    // The saved state of the object of level `level` whose id starts with prefix.
    static engine::Json StateOf(const engine::Json& save, const std::string& level, const std::string& prefix) {
        const engine::Json* states = nullptr;
        // Each key is tested before it is indexed, since indexing a const object by a missing key
        // is undefined.
        if (save.contains("LevelsState") && save["LevelsState"].contains("LevelsState") &&
            save["LevelsState"]["LevelsState"].contains(level))
            states = &save["LevelsState"]["LevelsState"][level]["SaveableStates"];
        if (states && states->is_object())
            for (auto& [id, state] : states->items())
                if (id.rfind(prefix, 0) == 0) return state;
        // rfind from position 0 can match only at the start: "pool_Building_7" fits
        // "pool_Building_", "old_pool_Building_7" does not.
        return {};
    }
    void ExpectPoolAndGardenDone(const engine::Json& save, const std::string& when) {
        // Main3 is the fifth level.
        EXPECT_EQ(StateOf(save, "5", "pool_Building_").value("SwimmingPoolStageType", ""), "Complete") << when;
        // The fallback of -1, like the others here, differs from the expected value, so a missing
        // field fails the check.
        EXPECT_EQ(StateOf(save, "5", "garden_Building_").value("StageIndex", -1), 2) << when;
        EXPECT_EQ(StateOf(save, "5", "garden_Sculpture_").value("BushSculptureStateType", ""), "Complete") << when;
        EXPECT_TRUE(StateOf(save, "5", "pool_RingsObserver_").value("Collected", false)) << when;
    }

    fs::path dataDir;
};

// Played through, Main3 ends with its pool open (rings lifted) and its garden and sculpture finished,
// and a restart keeps them so.
TEST_F(PoolAndGardenRun, MainThreeEndsWithThePoolOpenAndTheGardenFinished) {
    int status = -1;
    const std::string args = "--headless --strict --dt 0.02 --data-dir '" + dataDir.string() + "'";
    std::string played = RunStoreyline(args + " --autoplay --levels 5 --frames 150000", status);
    ASSERT_EQ(status, 0) << played;
    ExpectPoolAndGardenDone(Decode(), "after the level");

    // Without autoplay, 30 frames of 0.02 s give 0.6 s of game time: enough to start, not to play
    // the level again.
    std::string restarted = RunStoreyline(args + " --frames 30", status);
    ASSERT_EQ(status, 0) << restarted;
    ExpectPoolAndGardenDone(Decode(), "after a restart");
}

}  // namespace
