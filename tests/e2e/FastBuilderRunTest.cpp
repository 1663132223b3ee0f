#include "engine/core/Reflection.h"
#include "game/foundation/save/SavePacker.h"

#include "RunStoreyline.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {
namespace fs = std::filesystem;

// A player many level-ups on walks twice as fast and builds in a third of the time: the autoplay
// must still bring the builder to rest on every spot it pays or builds at, through each main level.
TEST(FastBuilderRun, AFullyBoostedBuilderStillFinishesTheMainLevels) {
    const fs::path data = fs::temp_directory_path() / ("storeyline-fast-" + std::to_string(::getpid()));
    fs::remove_all(data);
    fs::create_directories(data);
    auto kind = [](int level, double coefficient) { return engine::Json{{"Level", level}, {"Coefficient", coefficient}}; };
    const engine::Json save = {
        {"header", {{"serializationVersion", 1}}},
        {"LevelSave", {{"Level", 3}}},
        {"PermanentBoosters",
         {{"Boosters",
           {{"GarbageMoney", kind(1, 0)},
            {"Building", kind(12, 0.65)},
            {"MoveSpeed", kind(19, 1.05)},
            {"ParkingMoney", kind(1, 0)},
            {"GolfMoney", kind(1, 0)}}}}}};
    std::ofstream(data / "save.dat", std::ios::binary) << game::SavePacker().Pack(save);

    int status = -1;
    // Main2 and Main3 wait on their income whatever the builder's speed: the three levels take some 950 s.
    std::string output = RunStoreyline(
        "--headless --autoplay --strict --log-level info --levels 3 --frames 55000 --dt 0.02 --data-dir '" +
            data.string() + "'",
        status);
    EXPECT_EQ(status, 0) << output;
    EXPECT_EQ(output.find("no progress"), std::string::npos) << output;
    int completed = 0;
    for (size_t at = output.find("Autoplay: level completed"); at != std::string::npos;
         at = output.find("Autoplay: level completed", at + 1))
        ++completed;
    EXPECT_EQ(completed, 3) << output;
    fs::remove_all(data);
}

}  // namespace
