/*
 * Runs the separately built storeyline-save program against the game's own packer, in both
 * directions, on one small save in a temporary folder. What the tool encodes must decrypt in the
 * game, and what it decodes must equal the starting JSON.
 */
#include "SaveTestSupport.h"

#include "game/foundation/save/LocalSaveWorker.h"
#include "game/foundation/save/SavePacker.h"

#include <cstdlib>
#include <fstream>

namespace {

std::filesystem::path ToolPath() { return std::filesystem::path(STOREYLINE_EXECUTABLE).parent_path() / "storeyline-save"; }

TEST(SaveInspectorToolTest, RoundTripsAFileThroughTheGamesPacker) {
    // The tool is a separate build target, so its absence skips the test instead of failing it.
    if (!std::filesystem::exists(ToolPath())) GTEST_SKIP() << "build the storeyline-save target first";
    savetest::TempFolder folder;
    engine::Json json = engine::Json::parse(
        R"({"header":{"saveDate":{"$date":1700000000000},"serializationVersion":1},"LevelSave":{"Level":3}})");
    std::ofstream(folder / "in.json") << json.dump();
    auto run = [&](const std::string& args) { return std::system((ToolPath().string() + " " + args).c_str()); };

    ASSERT_EQ(run("encode " + (folder / "in.json").string() + " -o " + (folder / "save.dat").string()), 0);
    game::SavePacker packer;
    EXPECT_EQ(packer.Decrypt(game::ReadWholeFile(folder / "save.dat").value_or("")), json);

    ASSERT_EQ(run("decode " + (folder / "save.dat").string() + " -o " + (folder / "out.json").string()), 0);
    // If the tool left no output, "null" parses to a JSON null, which fails the comparison instead
    // of throwing.
    EXPECT_EQ(engine::Json::parse(game::ReadWholeFile(folder / "out.json").value_or("null")), json);

    EXPECT_NE(run("decode --strict " + (folder / "in.json").string() + " 2>/dev/null"), 0);
}

}  // namespace
