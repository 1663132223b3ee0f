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
    void TearDown() override {
        fs::remove_all(dataDir);
        if (!asAnotherUser.empty()) fs::remove_all(asAnotherUser);
    }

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
    std::string Play(int frames, int& status, const std::string& launcher = {},
                     const std::string& executable = STOREYLINE_EXECUTABLE, const std::string& resources = {}) {
        std::string args = "--headless --autoplay --dt 0.02 --frames " + std::to_string(frames) + " --data-dir '" +
                           dataDir.string() + "'";
        if (!resources.empty()) args += " --resources '" + resources + "'";
        return RunStoreyline(args, status, launcher, executable);
    }
    // Another user may not reach into the checkout (a clone in a private folder): the executable and
    // the resources it reads go into a folder of their own that everyone may read.
    void CopyGameForAnotherUser() {
        asAnotherUser = fs::temp_directory_path() / ("storeyline-as-another-user-" + std::to_string(::getpid()));
        fs::remove_all(asAnotherUser);
        fs::create_directories(asAnotherUser);
        const auto everyoneReads = fs::perms::group_read | fs::perms::others_read;
        const auto everyoneEnters = everyoneReads | fs::perms::group_exec | fs::perms::others_exec;
        // The executable is large: a second name for it where the file system allows, else a copy.
        std::error_code linked;
        fs::create_hard_link(STOREYLINE_EXECUTABLE, asAnotherUser / "storeyline", linked);
        if (linked) fs::copy_file(STOREYLINE_EXECUTABLE, asAnotherUser / "storeyline");
        fs::permissions(asAnotherUser / "storeyline", everyoneEnters, fs::perm_options::add);
        fs::copy(STOREYLINE_RESOURCES_DIR, asAnotherUser / "resources", fs::copy_options::recursive);
        fs::permissions(asAnotherUser, everyoneEnters, fs::perm_options::add);
        for (auto& entry : fs::recursive_directory_iterator(asAnotherUser / "resources"))
            fs::permissions(entry.path(), entry.is_directory() ? everyoneEnters : everyoneReads, fs::perm_options::add);
    }

    fs::path dataDir;
    fs::path asAnotherUser;
};

// Many levels in a row, each saved many times: the file still holds the states of every level played.
// The shipped sites take minutes each, so this run plays a copy of the content whose every level is a
// quick site: a pile and the completion zone.
TEST_F(SaveOfALongRun, TheSaveOfManyLevelsDecodesWithEveryLevelsStates) {
    const fs::path resources = QuickSiteContent(dataDir);
    int status = -1;
    std::string output = RunStoreyline("--headless --autoplay --dt 0.02 --frames 30000 --resources '" +
                                           resources.string() + "' --data-dir '" + dataDir.string() + "'",
                                       status);
    ASSERT_EQ(status, 0) << output;
    int level = SummaryLevel(output);
    ASSERT_GT(level, 20) << output;

    engine::Json save = Decode(dataDir / "save.dat");
    ASSERT_TRUE(save.is_object());
    // The run can end between a level's completion, which saves the level reached, and the next level's
    // start, until which the summary names the level just played.
    const int saved = save["LevelSave"]["Level"].get<int>();
    EXPECT_TRUE(saved == level || saved == level + 1) << "saved " << saved << ", summary " << level;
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
    // Permissions do not stop the superuser: run the game as nobody then, from a copy nobody can read.
    std::string launcher, executable = STOREYLINE_EXECUTABLE, resources;
    if (::geteuid() == 0) {
        launcher = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
        CopyGameForAnotherUser();
        executable = (asAnotherUser / "storeyline").string();
        resources = (asAnotherUser / "resources").string();
    }

    std::string output = Play(7500, status, launcher, executable, resources);
    ASSERT_EQ(status, 0) << output;
    EXPECT_NE(output.find("Permission denied"), std::string::npos) << output;
    fs::permissions(dataDir / "save.dat", fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(Slurp(dataDir / "save.dat"), kept);
    engine::Json beside = Decode(dataDir / "save.dat.bak");
    ASSERT_TRUE(beside.is_object());
    EXPECT_GE(beside["LevelSave"]["Level"].get<int>(), 2);
}

}  // namespace
