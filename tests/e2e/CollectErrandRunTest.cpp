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
    // Through both tutorials; the save then holds the piles of three levels and level 3 to play next.
    std::string first = RunStoreyline(
        "--headless --autoplay --strict --frames 7350 --dt 0.02 --data-dir '" + data.string() + "'", status);
    ASSERT_EQ(status, 0) << first;

    std::stringstream bytes;
    bytes << std::ifstream(data / "save.dat", std::ios::binary).rdbuf();
    game::SavePacker packer;
    engine::Json save = packer.Unpack(bytes.str());
    ASSERT_EQ(save["LevelSave"]["Level"], 3) << first;
    auto& states = save["LevelsState"]["LevelsState"]["3"]["SaveableStates"];
    int piles = 0;
    for (auto& [id, state] : states.items())
        if (id.rfind("MoneyPile_", 0) == 0) {
            state["Sum"] = 300;
            ++piles;
        }
    ASSERT_EQ(piles, 1) << states.dump();
    std::ofstream(data / "save.dat", std::ios::binary | std::ios::trunc) << packer.Pack(save);

    std::string second = RunStoreyline(
        "--headless --autoplay --strict --frames 400 --dt 0.02 --data-dir '" + data.string() + "'", status);
    ASSERT_EQ(status, 0) << second;
    // Whatever the first run had paid out of its 500 by the time it stopped, the pile's 300 come on top.
    EXPECT_EQ(SummaryMoney(second), SummaryMoney(first) + 300) << first << second;
    fs::remove_all(data);
}

}  // namespace
