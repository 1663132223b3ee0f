#include "engine/core/Reflection.h"

#include "RunStoreyline.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace {
namespace fs = std::filesystem;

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
    // Long enough to take both and stand in the level still, short of the level's end.
    std::string output =
        RunStoreyline("--headless --autoplay --strict --log-level info --frames 400 --dt 0.02 --resources '" +
                          (root / "resources").string() + "' --data-dir '" + (root / "data").string() + "'",
                      status);
    ASSERT_EQ(status, 0) << output;
    EXPECT_NE(output.find("Autoplay: collect the pick-ups lying about"), std::string::npos) << output;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(output, m, std::regex(R"(storeyline: [^\n]*money (-?\d+))"))) << output;
    EXPECT_EQ(std::stoi(m[1].str()), 800) << output;
}

}  // namespace
