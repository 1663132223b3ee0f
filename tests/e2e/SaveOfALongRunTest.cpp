#include "engine/core/Reflection.h"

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

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class SaveOfALongRun : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir = fs::temp_directory_path() / ("storeyline-long-run-" + std::to_string(::getpid()));
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
    }
    void TearDown() override { fs::remove_all(dataDir); }

    fs::path Tool() const { return fs::path(STOREYLINE_EXECUTABLE).parent_path() / "storeyline-save"; }
    // The JSON object in a save file, read by the save inspector as a developer would.
    engine::Json Decode(const fs::path& file) {
        int status = -1;
        fs::path out = dataDir / "decoded.json";
        std::string command = "'" + Tool().string() + "' decode '" + file.string() + "' -o '" + out.string() + "' 2>&1";
        status = std::system(command.c_str());
        EXPECT_EQ(status, 0) << command;
        return engine::Json::parse(Slurp(out), nullptr, false);
    }
    static int SummaryLevel(const std::string& output) {
        std::smatch m;
        if (!std::regex_search(output, m, std::regex(R"(storeyline: [^\n]*level (\d+))"))) return -1;
        return std::stoi(m[1].str());
    }
    std::string Play(int frames, int& status, const std::string& launcher = {}) {
        return RunStoreyline("--headless --autoplay --dt 0.02 --frames " + std::to_string(frames) + " --data-dir '" +
                                 dataDir.string() + "'",
                             status, launcher);
    }

    fs::path dataDir;
};

// Many levels in a row, each saved many times: the file still holds the states of every level played.
TEST_F(SaveOfALongRun, TheSaveOfManyLevelsDecodesWithEveryLevelsStates) {
    int status = -1;
    // Long enough for more than twenty levels now that the main levels open step by step.
    std::string output = Play(50000, status);
    ASSERT_EQ(status, 0) << output;
    int level = SummaryLevel(output);
    // Past one round of the shipped order, so levels played again keep their states beside the others.
    ASSERT_GT(level, 6) << output;

    engine::Json save = Decode(dataDir / "save.dat");
    ASSERT_TRUE(save.is_object());
    // A run that stops while a level-completed window is open has already saved the next level's number.
    const int saved = save["LevelSave"]["Level"].get<int>();
    EXPECT_TRUE(saved == level || saved == level + 1) << "saved level " << saved << ", playing " << level;
    const auto& states = save["LevelsState"]["LevelsState"];
    for (int n = 1; n < level; ++n) EXPECT_TRUE(states.contains(std::to_string(n))) << "level " << n;
    EXPECT_FALSE(fs::exists(dataDir / "save.dat.tmp"));
}

// A save the game may not read is kept byte for byte; the run's progress goes beside it and is what
// the next start resumes while the file stays unreadable.
TEST_F(SaveOfALongRun, AnUnreadableSaveIsKeptByteForByte) {
    int status = -1;
    ASSERT_EQ((Play(7500, status), status), 0);
    const std::string kept = Slurp(dataDir / "save.dat");
    ASSERT_FALSE(kept.empty());
    fs::remove(dataDir / "save.dat.bak");
    fs::permissions(dataDir / "save.dat", fs::perms::none);
    fs::permissions(dataDir, fs::perms::all);
    // Permissions do not stop the superuser: run the game as nobody then.
    std::string launcher = ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";

    std::string output = Play(7500, status, launcher);
    ASSERT_EQ(status, 0) << output;
    EXPECT_NE(output.find("Permission denied"), std::string::npos) << output;
    fs::permissions(dataDir / "save.dat", fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(Slurp(dataDir / "save.dat"), kept);
    engine::Json beside = Decode(dataDir / "save.dat.bak");
    ASSERT_TRUE(beside.is_object());
    EXPECT_GE(beside["LevelSave"]["Level"].get<int>(), 2);
}

}  // namespace
