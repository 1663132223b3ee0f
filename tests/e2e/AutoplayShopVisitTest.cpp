#include "RunStoreyline.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {
namespace fs = std::filesystem;

// On a fresh data folder the autoplay opens the shop from the home screen, spends the gems it was given
// on one item and closes the shop before it plays; the saved preferences hold the emptied gems wallet and
// the one purchase.
TEST(AutoplayShopVisit, BuysOneItemForItsGemsAndTheSavedPreferencesShowIt) {
    fs::path dataDir = fs::temp_directory_path() / ("storeyline-shop-visit-" + std::to_string(::getpid()));
    fs::remove_all(dataDir);
    int status = -1;
    std::string output = RunStoreyline("--headless --autoplay --strict --frames 1500 --dt 0.02 --log-level info "
                                       "--data-dir '" + dataDir.string() + "'",
                                       status);
    ASSERT_EQ(status, 0) << output;
    const auto opened = output.find("Autoplay: open the shop from the home screen");
    const auto bought = output.find("Autoplay: buy an item for gems in the shop");
    const auto closed = output.find("Autoplay: close the shop");
    ASSERT_NE(opened, std::string::npos) << output;
    ASSERT_NE(bought, std::string::npos) << output;
    ASSERT_NE(closed, std::string::npos) << output;
    EXPECT_LT(opened, bought);
    EXPECT_LT(bought, closed);

    std::ifstream file(dataDir / "prefs.json");
    ASSERT_TRUE(file) << output;
    auto prefs = nlohmann::json::parse(file, nullptr, false);
    ASSERT_TRUE(prefs.is_object()) << output;
    EXPECT_EQ(prefs.value("local:GemsWallet", std::string()), "0") << prefs.dump(1);
    EXPECT_EQ(prefs.value("local:cash_bigBoughtCount", std::string()), "1") << prefs.dump(1);
    fs::remove_all(dataDir);
}

}  // namespace
