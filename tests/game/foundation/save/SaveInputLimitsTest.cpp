/*
 * Feeds the loader values beyond what the game can hold and checks that they end in short errors
 * or refused fields. One test writes text saves to disk and loads them through the whole pipeline;
 * the other hands JSON straight to the parser. Both start from the same small valid save and
 * change one thing, so a failure can be traced to that change. The serialization version is
 * overridden before a test and reset after it.
 */
#include "SaveTestSupport.h"

#include "engine/core/Log.h"
#include "game/foundation/save/LocalSaveWorker.h"
#include "game/foundation/save/SavePipeline.h"
#include "game/foundation/save/Serialization.h"

#include <fstream>

using namespace game;
using engine::Json;
using engine::LogCapture;

namespace {

// Saves whose values are out of what the game can hold: too deep, too long, numbers out of range.
class SaveInputLimitsTest : public ::testing::Test {
protected:
    void SetUp() override { Serialization::Override(1, 1); }
    void TearDown() override { Serialization::Reset(); }

    Json Valid() {
        return Json::parse(R"({"header": {"saveDate": {"$date": 1700000000123}, "serializationVersion": 1},
                               "TestProgress": {"Level": 3}})");
    }
    SaveParsingResult LoadText(const std::string& utf8) {
        // The text is stored as UTF-16 and unencrypted, so loading takes the path for raw text.
        // Opening the stream replaces the file of the previous call.
        std::ofstream(folder.path() / "save.dat", std::ios::binary) << Utf8ToUtf16Le(utf8);
        return pipeline.GetSaveModel(files);
    }

    savetest::TempFolder folder;
    SavePacker packer;
    SaveParser parser;
    SaveConverter converter;
    // Built from the three members above, which therefore have to be declared first; the worker
    // below likewise needs the folder.
    SavePipeline pipeline{packer, converter, parser};
    LocalSaveWorker files{folder.path()};
};

TEST_F(SaveInputLimitsTest, TextSavesNestedTooDeeplyOrWithHugeTokensAreCorruptInOneShortLine) {
    std::string valid = Valid().dump();
    // Shows that the unchanged text loads, so the failures below come from what is added to it.
    ASSERT_EQ(LoadText(valid).Model != nullptr, true);
    struct Case {
        const char* name;
        std::string text;
        const char* says;
    };
    // The nested cases cut off the closing brace, append a member and close the object again. With
    // 101 arrays the text is just past the limit of 100, while the last case is one string of
    // 1,048,576 characters that never ends.
    const Case cases[] = {
        {"70,000 nested arrays",
         valid.substr(0, valid.size() - 1) + ", \"Deep\": " + std::string(70000, '[') + std::string(70000, ']') + "}",
         "nested deeper than 100 levels"},
        {"deeper than the BSON reader takes",
         valid.substr(0, valid.size() - 1) + ", \"Deep\": " + std::string(101, '[') + std::string(101, ']') + "}",
         "nested deeper than 100 levels"},
        {"a text token of a megabyte", "{\"header\": \"" + std::string(1 << 20, 'x'), "missing closing quote"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        auto result = LoadText(c.text);
        EXPECT_TRUE(result.HasErrors);
        EXPECT_EQ(result.Model, nullptr);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
        EXPECT_EQ(log.CountContaining(c.says), 1);
        // The log line must not repeat the oversized token, which would bring a megabyte into the
        // log.
        for (auto& line : log.Lines()) EXPECT_LT(line.text.size(), 400u);
    }
}

TEST_F(SaveInputLimitsTest, NumbersOutOfRangeAreFieldErrors) {
    Json level = Valid();
    // Ten billion is a whole number but exceeds 2,147,483,647, the largest 32-bit integer. The
    // level then reads as its default 1, not as the 3 from the valid save.
    level["TestProgress"]["Level"] = 1e10;
    {
        // The member keeps its default and the rest of the save is read; the file is marked as not read whole.
        LogCapture log;
        auto model = parser.FromJson(level);
        ASSERT_NE(model, nullptr);
        EXPECT_TRUE(model->HasRefusals);
        EXPECT_EQ(dynamic_cast<const savetest::ProgressRecord&>(*model->Components[0]).Level, 1);
        EXPECT_EQ(log.CountContaining("save: field 'TestProgress.Level': integer out of range"), 1);
    }
    // A general number reader would take 1e300, -1e300 and nan as seconds, so the range has to be
    // checked too; 61 is an ordinary number just too large for a minute.
    for (const char* date :
         {"2023-11-14T22:13:1e300Z", "2023-11-14T22:13:-1e300Z", "2023-11-14T22:13:nanZ", "2023-11-14T22:13:61Z"}) {
        SCOPED_TRACE(date);
        Json dated = Valid();
        dated["header"]["saveDate"] = date;
        EXPECT_THROW(
            {
                try {
                    parser.FromJson(dated);
                } catch (const std::runtime_error& e) {
                    EXPECT_NE(std::string(e.what()).find("saveDate is not a date"), std::string::npos) << e.what();
                    throw;
                }
            },
            std::runtime_error);
    }
    // The counterpart to the refused dates: fractional seconds in the normal form are accepted to
    // the millisecond.
    Json fine = Valid();
    fine["header"]["saveDate"] = "2023-11-14T22:13:20.123Z";
    EXPECT_EQ(parser.FromJson(fine)->Header.SaveTimestamp.time_since_epoch().count(), 1'700'000'000'123);
}

}  // namespace
