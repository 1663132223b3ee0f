#include "RunStoreyline.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

namespace {
namespace fs = std::filesystem;

struct RunResult {
    int status = -1;
    std::string output;
};

RunResult RunGame(const std::string& args) {
    RunResult r;
    r.output = RunStoreyline(args, r.status);
    return r;
}

struct HeadlessRun : ::testing::Test {
    void SetUp() override {
        dataDir = fs::temp_directory_path() / ("storeyline-e2e-" + std::to_string(::getpid()) + "-" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dataDir);
    }
    void TearDown() override { fs::remove_all(dataDir); }
    fs::path dataDir;
};

TEST_F(HeadlessRun, RunsTheRequestedFramesAndPrintsItsSummary) {
    auto r = RunGame("--headless --frames 600 --dt 0.0166667 --data-dir '" + dataDir.string() + "'");
    ASSERT_EQ(r.status, 0) << r.output;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(r.output, m, std::regex(R"(frames (\d+), simulated ([0-9.]+) s)"))) << r.output;
    EXPECT_EQ(m[1].str(), "600");
    EXPECT_NEAR(std::stod(m[2].str()), 10.0, 0.01);
}

TEST_F(HeadlessRun, BadOptionsFailWithAClearMessage) {
    struct Case {
        std::string args;
        std::string message;
    };
    for (const Case& c : {Case{"--frames -3", "--frames"}, Case{"--no-such-option", "no-such-option"},
                          Case{"--headless --frames 1 --resources /nonexistent", "resources folder not found"},
                          Case{"--log-level loud", "--log-level"}}) {
        auto r = RunGame(c.args);
        EXPECT_NE(r.status, 0) << c.args;
        EXPECT_NE(r.output.find(c.message), std::string::npos) << c.args << "\n" << r.output;
    }
}

}  // namespace
