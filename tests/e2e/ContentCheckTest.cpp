// Runs the content checker (built beside the game executable) on the shipped content and on a small
// folder with one planted fault per kind of check.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <unistd.h>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Swaps the file name in the game executable's path for the checker's, so the two programs must be
// built into the same folder.
std::filesystem::path ToolPath() {
    return std::filesystem::path(STOREYLINE_EXECUTABLE).parent_path() / "storeyline-content";
}

// The command goes through the shell: the tool's path is quoted here, but callers must quote the
// paths inside args themselves. Error output is merged into standard output, so a test finds
// messages from either stream in one string. If the pipe can't be opened, the result is empty text
// and status -1.
std::string RunTool(const std::string& args, int& status) {
    std::string command = "'" + ToolPath().string() + "' " + args + " 2>&1";
    std::string output;
    status = -1;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return output;
    std::array<char, 4096> buffer{};
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
    // pclose gives a wait status, not an exit code: on Linux an exit code of 2 arrives as 512 and
    // WEXITSTATUS turns it back into 2. A child that did not exit normally is reported as -1,
    // which no test expects.
    int raw = pclose(pipe);
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return output;
}

// getline drops the line ends, and a final newline adds no empty entry: "a\nb\n" gives two lines.
// The tests rely on this when they take lines.back() as the summary. Empty text gives an empty
// vector, hence the checks before back() or lines[0].
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class ContentCheckTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so an unbuilt checker shows up as
    // this message instead of a shell error in each test.
    void SetUp() override {
        if (!std::filesystem::exists(ToolPath())) FAIL() << "the content checker is not built: " << ToolPath();
    }
};

TEST_F(ContentCheckTest, ShippedContentIsClean) {
    int status = 0;
    std::string output = RunTool("--resources '" STOREYLINE_RESOURCES_DIR "'", status);
    EXPECT_EQ(status, 0) << output;
    auto lines = Lines(output);
    // A problem would be printed on a line of its own, so one line in total means the summary
    // alone. It must be an ASSERT because lines[0] is read next.
    ASSERT_EQ(lines.size(), 1u) << output;
    EXPECT_NE(lines[0].find("checked: 0 problems"), std::string::npos) << output;
    // Something was really built and read, not an empty walk.
    EXPECT_EQ(lines[0].find(" 0 templates"), std::string::npos) << output;
    // The space before the zero matters: "10 settings" contains "0 settings" but not " 0
    // settings".
    EXPECT_EQ(lines[0].find(" 0 settings"), std::string::npos) << output;
}

TEST_F(ContentCheckTest, BrokenFolderReportsEachPlantedProblemOnItsOwnLine) {
    int status = 0;
    // The fixture folder is the one being checked, while --game-resources points to the shipped
    // content the game needs to start.
    std::string output = RunTool("--resources '" STOREYLINE_FIXTURES_DIR "/content' --game-resources '" STOREYLINE_RESOURCES_DIR "'",
                                 status);
    EXPECT_EQ(status, 1) << output;
    auto lines = Lines(output);

    // file must open the reported line, followed by a colon and a space; detail may stand anywhere
    // in that same line.
    struct Planted {
        const char* file;
        const char* detail;
    };
    // A new planted fault needs a row here and a higher total in the last check of this test.
    const Planted planted[] = {
        {"Templates/Trailing.json", "not valid JSON"},
        {"Templates/UnknownComponent.json", "NoSuchComponent"},
        {"UI/BadField.json", "CharacterController.radius"},
        {"Scenes/Broken.json", "NoSuchSceneComponent"},
        {"Settings/Cameras/BadShake.json", "'Type'"},
        {"Levels/Configs/Level1.json", "'LevelArea'"},
        {"Levels/Configs/Level2.json", "no template \"Levels/NoSuchArea\""},
        {"Settings/SoundsSettings.json", "Sounds/NoSuchClip"},
    };
    for (auto& p : planted) {
        // Exactly one match is wanted: 0 means the fault was missed, 2 that it was reported twice.
        int found = 0;
        for (auto& line : lines)
            if (line.rfind(std::string(p.file) + ": ", 0) == 0 && line.find(p.detail) != std::string::npos) ++found;
        EXPECT_EQ(found, 1) << p.file << " / " << p.detail << "\n" << output;
    }
    EXPECT_EQ(output.find("Good.json"), std::string::npos) << output;
    EXPECT_EQ(output.find("(game start)"), std::string::npos) << output;
    ASSERT_FALSE(lines.empty());
    // The table shows that each planted fault is reported; the total of 8 shows that nothing else
    // was counted.
    EXPECT_NE(lines.back().find("checked: 8 problems"), std::string::npos) << output;
}

TEST_F(ContentCheckTest, PartialFolderWithoutTheGameSettingsSaysTheGameDidNotStart) {
    int status = 0;
    // The same fixture folder as above but without --game-resources, so the failed start itself
    // has to be reported.
    std::string output = RunTool("--resources '" STOREYLINE_FIXTURES_DIR "/content'", status);
    EXPECT_EQ(status, 1) << output;
    EXPECT_NE(output.find("(game start): the game's container did not start"), std::string::npos) << output;
}

TEST_F(ContentCheckTest, MissingFolderIsAUsageError) {
    int status = 0;
    std::string output = RunTool("--resources /nonexistent/storeyline-resources", status);
    // Status 2 marks a wrong call, apart from status 1, which the tests above expect when content
    // has problems.
    EXPECT_EQ(status, 2) << output;
    EXPECT_NE(output.find("no such resources folder: /nonexistent/storeyline-resources"), std::string::npos) << output;
}

// Every component type the game registers is placed by some shipped resource, or the repository's list
// of unplaced types says why not; the list names no type that is placed after all.
TEST_F(ContentCheckTest, EveryUnplacedComponentTypeHasItsReason) {
    int status = 0;
    std::string output = RunTool("--unused-types --resources '" STOREYLINE_RESOURCES_DIR "'", status);
    EXPECT_EQ(status, 0) << output;
    auto lines = Lines(output);
    ASSERT_FALSE(lines.empty());
    // Other lines may come before the summary here, so the last line is checked rather than the
    // line count.
    EXPECT_NE(lines.back().find("component types unplaced: 0 problems"), std::string::npos) << output;
    EXPECT_EQ(output.find("(no reason given)"), std::string::npos) << output;
}

// A list that lost one reason, keeps a placed type, names a type the game lacks and has an empty entry:
// one problem each, and the type without a reason is still listed.
TEST_F(ContentCheckTest, AnUnplacedTypeWithoutAReasonAndAStaleEntryFailTheCheck) {
    // The process id in the name keeps test processes running side by side from writing the same
    // list.
    const std::filesystem::path list =
        std::filesystem::temp_directory_path() / ("storeyline-unplaced-" + std::to_string(::getpid()) + ".md");
    {
        // The inner block closes the output stream, so the list is fully written to disk before
        // the tool reads it.
        std::ifstream in(STOREYLINE_SOURCE_DIR "/docs/UnplacedComponents.md");
        std::ofstream out(list);
        for (std::string line; std::getline(in, line);)
            if (line.rfind("- `Sky`:", 0) != 0 && line.rfind("- `Light`:", 0) != 0) out << line << "\n";
        out << "- `BuyingZone`: placed everywhere, listed by mistake\n"
            << "- `NoSuchComponentType`: a typo\n"
            << "- `Light`:\n";
    }
    int status = 0;
    std::string output = RunTool("--unused-types --resources '" STOREYLINE_RESOURCES_DIR "' --unplaced-list '" + list.string() + "'",
                                 status);
    // Removed before the checks, so a failed ASSERT can't leave the file behind; RunTool has
    // already waited for the tool to end.
    std::filesystem::remove(list);
    EXPECT_EQ(status, 1) << output;
    const char* expected[] = {"Sky: (no reason given)", "Sky: no shipped level, template or settings asset places",
                              "BuyingZone: listed as unplaced, but the content places it now",
                              "NoSuchComponentType: listed, but the game registers no such component type",
                              "Light: the entry gives no reason",
                              "Light: no shipped level, template or settings asset places"};
    for (const char* text : expected) EXPECT_NE(output.find(text), std::string::npos) << text << "\n" << output;
    auto lines = Lines(output);
    ASSERT_FALSE(lines.empty());
    // Five problems against six texts looked for, so the number is not simply the length of the
    // table. The colon and space in front keep "15 problems" from matching.
    EXPECT_NE(lines.back().find(": 5 problems"), std::string::npos) << output;
}

}  // namespace
