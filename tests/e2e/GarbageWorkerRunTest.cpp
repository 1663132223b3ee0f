#include "RunStoreyline.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {
namespace fs = std::filesystem;

// Main2 after two quick sites: the autoplay buys the garbage site and hires its worker, then leaves the
// bags to it; a garbage car drives off loaded with bags the builder never carried, and the save keeps
// the worker hired.
TEST(GarbageWorkerRun, Main2sHiredGarbageWorkerLoadsTheCarAndTheSaveKeepsIt) {
    const fs::path dataDir = fs::temp_directory_path() / ("storeyline-garbage-worker-" + std::to_string(::getpid()));
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
    const fs::path resources = QuickSiteContent(dataDir, R"("Levels/Configs/Main2")");
    int status = -1;
    const std::string output =
        RunStoreyline("--headless --autoplay --strict --log-level info --dt 0.02 --frames 60000 --levels 3 --resources '" +
                          resources.string() + "' --data-dir '" + dataDir.string() + "'",
                      status);
    ASSERT_EQ(status, 0) << output;

    const size_t hired = output.find("Autoplay: the garbage worker is hired");
    ASSERT_NE(hired, std::string::npos) << output;
    const size_t loaded = output.find("bags that the builder never carried", hired);
    EXPECT_NE(loaded, std::string::npos) << "no car left loaded by the worker alone";
    EXPECT_NE(NthLevelCompleted(output, 3), std::string::npos) << "Main2 is still completed";

    const engine::Json worker = SavedState(DecodedSave(dataDir), "garbage_WorkerBot_");
    EXPECT_EQ(worker.value("Bought", false), true) << worker.dump();
    EXPECT_GE(worker.value("Level", -1), 0) << worker.dump();
    fs::remove_all(dataDir);
}

}  // namespace
