#include "engine/core/Reflection.h"
#include "game/foundation/save/SavePacker.h"

#include "RunStoreyline.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace {
namespace fs = std::filesystem;

// The money the heads-up display showed when the first level was completed.
int FirstLevelMoney(const std::string& output) {
    std::smatch m;
    if (!std::regex_search(output, m, std::regex(R"(Autoplay: level completed with money (-?\d+))"))) return -1;
    return std::stoi(m[1].str());
}

int SummaryMoney(const std::string& output) {
    std::smatch m;
    if (!std::regex_search(output, m, std::regex(R"(storeyline: [^\n]*money (-?\d+))"))) return -1;
    return std::stoi(m[1].str());
}

// A copy of the shipped content whose first level has money lying beside the way to its completion
// zone; the autoplay must go out of its way for it.
class CollectErrandRun : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("storeyline-collect-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        fs::copy(STOREYLINE_RESOURCES_DIR, root / "resources", fs::copy_options::recursive);
        const fs::path level = root / "resources" / "Levels" / "Tutorial1.json";
        engine::Json doc = engine::Json::parse(std::ifstream(level));
        for (float x : {-2.0f, 2.0f}) {
            engine::Json money = {{"name", "Money"},
                                  {"template", "Templates/Pickups/MoneyCollectable"},
                                  {"position", {x, 0.3f, -4.0f}},
                                  {"overrides", {{{"component", "MoneyCollectable"}, {"fields", {{"count", 150}}}}}}};
            doc["children"].push_back(money);
        }
        std::ofstream(level) << doc.dump(2);
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
};

TEST_F(CollectErrandRun, WalksOverTheMoneyLyingAboutBeforeLeavingTheLevel) {
    int status = -1;
    // Long enough to build level 1's floors, take what lies about and finish the level.
    std::string output =
        RunStoreyline("--headless --autoplay --strict --log-level info --frames 8000 --dt 0.02 --resources '" +
                          (root / "resources").string() + "' --data-dir '" + (root / "data").string() + "'",
                      status);
    ASSERT_EQ(status, 0) << output;
    EXPECT_NE(output.find("Autoplay: collect the pick-ups lying about"), std::string::npos) << output;
    // The two placed pick-ups and whatever the floors' segments threw, less the floors' prices.
    EXPECT_GE(FirstLevelMoney(output), 800) << output;
}

// Money left on a pile is kept in the save with its level: after a restart the pile shows it again, and
// the autoplay walks over the pile and takes all of it.
TEST(MoneyPileRun, MoneyLeftOnAPileIsThereAfterARestartAndIsCollected) {
    const fs::path data = fs::temp_directory_path() / ("storeyline-pile-" + std::to_string(::getpid()));
    fs::remove_all(data);
    int status = -1;
    // Through both tutorials; the save then holds level 3 to play next.
    std::string first = RunStoreyline(
        "--headless --autoplay --strict --levels 2 --frames 40000 --dt 0.02 --data-dir '" + data.string() + "'",
        status);
    ASSERT_EQ(status, 0) << first;

    std::stringstream bytes;
    bytes << std::ifstream(data / "save.dat", std::ios::binary).rdbuf();
    game::SavePacker packer;
    engine::Json save = packer.Unpack(bytes.str());
    ASSERT_EQ(save["LevelSave"]["Level"], 3) << first;
    // Level 3 left with money on the pile beside the way in (its building's own pile empty).
    const std::string pile = "MoneyPile_3f6c2a1e-8b4d-4e7a-9c15-6d2e8f0a1b37";
    save["LevelsState"]["LevelsState"]["3"]["SaveableStates"][pile] = {
        {"$type", "Storeyline.CollectablesPaletteState, Storeyline"}, {"Sum", 300}};
    // Its tutorial already seen: no step leads the builder off to the car park first.
    save["LevelsState"]["LevelsState"]["3"]["SaveableStates"]["TutorialFlow_8e41c2d7-5a90-4f3b-b6e2-1c7d9a3f5e1f"] = {
        {"$type", "Storeyline.TutorialFlowState, Storeyline"},
        {"TasksStatuses", {"Finished", "Finished", "Finished", "Finished"}}};
    std::ofstream(data / "save.dat", std::ios::binary | std::ios::trunc) << packer.Pack(save);

    std::string second = RunStoreyline(
        "--headless --autoplay --strict --frames 240 --dt 0.02 --data-dir '" + data.string() + "'", status);
    ASSERT_EQ(status, 0) << second;
    // The money every level starts with (closed on the completed window, the tutorials' money is not
    // carried over), and the whole pile on top.
    EXPECT_EQ(SummaryMoney(second), 500 + 300) << second;
    fs::remove_all(data);
}

}  // namespace
