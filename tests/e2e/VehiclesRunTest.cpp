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

// One main level played by the autoplay after two quick sites, on a data folder of its own.
struct QuickRun {
    fs::path dataDir;
    int status = -1;
    std::string output;
    size_t completed = std::string::npos;  // where the main level's completion is logged
    size_t firstDrive = std::string::npos;
    size_t secondDrive = std::string::npos;
};

QuickRun PlayAfterQuickSites(const std::string& name, const std::string& levelConfig) {
    QuickRun run;
    run.dataDir = fs::temp_directory_path() / ("storeyline-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(run.dataDir);
    fs::create_directories(run.dataDir);
    const fs::path resources = QuickSiteContent(run.dataDir, "\"" + levelConfig + "\"");
    run.output = RunStoreyline("--headless --autoplay --strict --dt 0.02 --frames 60000 --levels 3 --log-level info "
                               "--resources '" + resources.string() + "' --data-dir '" + run.dataDir.string() + "'",
                               run.status);
    run.completed = NthLevelCompleted(run.output, 3);
    run.firstDrive = run.output.find("Autoplay: drive the vehicle");
    if (run.firstDrive != std::string::npos)
        run.secondDrive = run.output.find("Autoplay: drive the vehicle", run.firstDrive + 1);
    return run;
}

// The level was completed after two vehicles were driven, each through the joystick.
::testing::AssertionResult TwoVehiclesDrivenAndCompleted(const QuickRun& run) {
    if (run.status != 0) return ::testing::AssertionFailure() << "exit status " << run.status << "\n" << run.output;
    if (run.completed == std::string::npos) return ::testing::AssertionFailure() << "not completed\n" << run.output;
    if (run.secondDrive == std::string::npos)
        return ::testing::AssertionFailure() << "fewer than two vehicles driven\n" << run.output;
    return ::testing::AssertionSuccess();
}

// Main4 after two quick sites: the autoplay buys the tile placer, the bulldozer and the crusher, drives
// each over its stage through the joystick (the patio laid, the lot cleared, the old house crushed to
// its last brick), stocks the restaurant's stove from its freezer and fishes for the fish counter; the
// saved states hold the vehicles bought and used, and money left on both counters' piles.
TEST(VehiclesRun, Main4sVehiclesAreDrivenTheHouseCrushedAndTheSaveHoldsThemUsed) {
    const QuickRun run = PlayAfterQuickSites("vehicles-run", "Levels/Configs/Main4");
    ASSERT_TRUE(TwoVehiclesDrivenAndCompleted(run));
    const std::string& output = run.output;
    const size_t completed = run.completed;
    const std::string crushedLine = "OldHouse 'OldHouse': all 13 bricks crushed";
    const size_t crushed = output.find(crushedLine);
    EXPECT_LT(crushed, completed) << output;
    EXPECT_EQ(output.find(crushedLine, crushed + 1), std::string::npos) << "the house completes once";
    EXPECT_LT(output.find("Autoplay: fish"), completed);

    const engine::Json save = DecodedSave(run.dataDir);
    ASSERT_TRUE(save.is_object());
    auto find = [&](const std::string& prefix) { return SavedState(save, prefix); };
    for (const char* sale : {"BulldozerSale_", "CrusherSale_", "TilesPlacerSale_"}) {
        const engine::Json vehicle = find(sale);
        EXPECT_EQ(vehicle.value("Bought", false), true) << sale << vehicle.dump();
        EXPECT_EQ(vehicle.value("VehicleUsed", false), true) << sale << vehicle.dump();
    }
    EXPECT_EQ(find("Patio_").value("Completed", false), true) << "the tile placer laid the patio";
    // The restaurant sold pizzas baked from the freezer's stock, and the fish counter fish from the spot.
    EXPECT_GT(find("pizza_MoneyPile_").value("Sum", 0), 0);
    EXPECT_GT(find("fish_MoneyPile_").value("Sum", 0), 0);
    fs::remove_all(run.dataDir);
}

// Main1's car park after two quick sites: its zone bought, the bulldozer clears the lot's mounds and
// the road roller paves it before the bays open; the save holds both bought and used, and the bays ran.
TEST(VehiclesRun, Main1sLotIsClearedAndPavedBeforeItsBaysOpen) {
    const QuickRun run = PlayAfterQuickSites("lot-run", "Levels/Configs/Main1");
    ASSERT_TRUE(TwoVehiclesDrivenAndCompleted(run));  // the bulldozer, then the road roller
    // No car comes before the lot is paved.
    const size_t firstPlug = run.output.find("Autoplay: carry a plug");
    EXPECT_GT(firstPlug, run.secondDrive) << run.output;
    EXPECT_LT(firstPlug, run.completed) << run.output;

    const engine::Json save = DecodedSave(run.dataDir);
    ASSERT_TRUE(save.is_object());
    for (const char* sale : {"LotBulldozerSale_", "LotRoadRollerSale_"}) {
        const engine::Json vehicle = SavedState(save, sale);
        EXPECT_EQ(vehicle.value("Bought", false), true) << sale << vehicle.dump();
        EXPECT_EQ(vehicle.value("VehicleUsed", false), true) << sale << vehicle.dump();
    }
    for (const char* stage : {"LotMounds_", "LotPaving_"})
        EXPECT_EQ(SavedState(save, stage).value("Completed", false), true) << stage;
    fs::remove_all(run.dataDir);
}

}  // namespace
