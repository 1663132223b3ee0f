#include "engine/core/Reflection.h"

#include "RunStoreyline.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {
namespace fs = std::filesystem;

// Main4 after two quick sites: the autoplay buys the bulldozer and the crusher, drives each over its
// stage through the joystick (the lot cleared, the old house crushed to its last brick), stocks the
// restaurant's stove from its freezer and fishes for the fish counter; the saved states hold both
// vehicles bought and used, and money left on both counters' piles.
TEST(VehiclesRun, Main4sVehiclesAreDrivenTheHouseCrushedAndTheSaveHoldsThemUsed) {
    const fs::path dataDir = fs::temp_directory_path() / ("storeyline-vehicles-run-" + std::to_string(::getpid()));
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
    const fs::path resources = QuickSiteContent(dataDir, R"("Levels/Configs/Main4")");
    int status = -1;
    std::string output = RunStoreyline("--headless --autoplay --strict --dt 0.02 --frames 60000 --levels 3 --log-level info "
                                       "--resources '" + resources.string() + "' --data-dir '" + dataDir.string() + "'",
                                       status);
    ASSERT_EQ(status, 0) << output;
    const size_t completed = NthLevelCompleted(output, 3);
    ASSERT_NE(completed, std::string::npos) << output;
    const size_t firstDrive = output.find("Autoplay: drive the vehicle");
    ASSERT_NE(firstDrive, std::string::npos) << output;
    EXPECT_NE(output.find("Autoplay: drive the vehicle", firstDrive + 1), std::string::npos) << "both vehicles";
    const std::string crushedLine = "OldHouse 'OldHouse': all 13 bricks crushed";
    const size_t crushed = output.find(crushedLine);
    EXPECT_LT(crushed, completed) << output;
    EXPECT_EQ(output.find(crushedLine, crushed + 1), std::string::npos) << "the house completes once";
    EXPECT_LT(output.find("Autoplay: fish"), completed);

    const engine::Json save = DecodedSave(dataDir);
    ASSERT_TRUE(save.is_object());
    auto find = [&](const std::string& prefix) { return SavedState(save, prefix); };
    for (const char* sale : {"BulldozerSale_", "CrusherSale_"}) {
        const engine::Json vehicle = find(sale);
        EXPECT_EQ(vehicle.value("Bought", false), true) << sale << vehicle.dump();
        EXPECT_EQ(vehicle.value("VehicleUsed", false), true) << sale << vehicle.dump();
    }
    // The restaurant sold pizzas baked from the freezer's stock, and the fish counter fish from the spot.
    EXPECT_GT(find("pizza_MoneyPile_").value("Sum", 0), 0);
    EXPECT_GT(find("fish_MoneyPile_").value("Sum", 0), 0);
    fs::remove_all(dataDir);
}

// Main1's car park after two quick sites: its zone bought, the bulldozer clears the lot's mounds and
// the road roller paves it before the bays open; the save holds both bought and used, and the bays ran.
TEST(VehiclesRun, Main1sLotIsClearedAndPavedBeforeItsBaysOpen) {
    const fs::path dataDir = fs::temp_directory_path() / ("storeyline-lot-run-" + std::to_string(::getpid()));
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
    const fs::path resources = QuickSiteContent(dataDir, R"("Levels/Configs/Main1")");
    int status = -1;
    std::string output = RunStoreyline("--headless --autoplay --strict --dt 0.02 --frames 60000 --levels 3 --log-level info "
                                       "--resources '" + resources.string() + "' --data-dir '" + dataDir.string() + "'",
                                       status);
    ASSERT_EQ(status, 0) << output;
    const size_t completed = NthLevelCompleted(output, 3);
    ASSERT_NE(completed, std::string::npos) << output;
    const size_t firstDrive = output.find("Autoplay: drive the vehicle");
    ASSERT_NE(firstDrive, std::string::npos) << output;
    const size_t secondDrive = output.find("Autoplay: drive the vehicle", firstDrive + 1);
    ASSERT_NE(secondDrive, std::string::npos) << "the bulldozer, then the road roller";
    // No car comes before the lot is paved.
    const size_t firstPlug = output.find("Autoplay: carry a plug");
    EXPECT_GT(firstPlug, secondDrive) << output;
    EXPECT_LT(firstPlug, completed) << output;

    const engine::Json save = DecodedSave(dataDir);
    ASSERT_TRUE(save.is_object());
    for (const char* sale : {"LotBulldozerSale_", "LotRoadRollerSale_"}) {
        const engine::Json vehicle = SavedState(save, sale);
        EXPECT_EQ(vehicle.value("Bought", false), true) << sale << vehicle.dump();
        EXPECT_EQ(vehicle.value("VehicleUsed", false), true) << sale << vehicle.dump();
    }
    for (const char* stage : {"LotMounds_", "LotPaving_"})
        EXPECT_EQ(SavedState(save, stage).value("Completed", false), true) << stage;
    fs::remove_all(dataDir);
}

}  // namespace
