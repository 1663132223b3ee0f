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

// The level with the golf course, the garbage site and the trash clean-up, played by the autoplay after
// two quick sites: its saved states hold the course bought and rolled out, the garbage site bought and
// the clean-up's level step finished.
TEST(SitesRun, Main2IsPlayedWithItsGolfGarbageAndTrashAndTheSaveKeepsThem) {
    const fs::path dataDir = fs::temp_directory_path() / ("storeyline-sites-run-" + std::to_string(::getpid()));
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
    const fs::path resources = QuickSiteContent(dataDir, R"("Levels/Configs/Main2")");
    int status = -1;
    std::string output = RunStoreyline("--headless --autoplay --strict --dt 0.02 --frames 60000 --levels 3 --resources '" +
                                           resources.string() + "' --data-dir '" + dataDir.string() + "'",
                                       status);
    ASSERT_EQ(status, 0) << output;

    const engine::Json save = DecodedSave(dataDir);
    ASSERT_TRUE(save.is_object());
    auto find = [&](const std::string& prefix) { return SavedState(save, prefix); };
    const engine::Json course = find("golf_Course_");
    EXPECT_EQ(course.value("Bought", false), true) << course.dump();
    EXPECT_EQ(course.value("GrassRolled", false), true) << course.dump();
    EXPECT_EQ(find("golf_BallsBank_").value("Used", false), true) << "the builder vacuumed balls";
    EXPECT_EQ(find("garbage_Zone_").value("Bought", false), true);
    EXPECT_EQ(find("trash_Step_").value("Status", std::string()), "Finished");
    fs::remove_all(dataDir);
}

}  // namespace
