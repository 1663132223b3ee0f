/*
 * Checks that JSON text which is nested too deeply or malformed is refused with a short message,
 * first through ParseJsonText and then through Resources::LoadJson. The inputs are generated, with
 * up to 100000 levels or characters, so that neither the stack nor the error line may grow with
 * them. The last test writes such files to a temporary resource root and expects a null result and
 * a single log line for each.
 */
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

using namespace engine;

namespace {
namespace fs = std::filesystem;

// Nested(2) gives "[[]]": all the opening characters, then as many closing ones.
std::string Nested(int depth, char open = '[', char close = ']') {
    return std::string(static_cast<size_t>(depth), open) + std::string(static_cast<size_t>(depth), close);
}

TEST(JsonText, NestingIsLimitedBeforeParsing) {
    std::string error;
    // The limit itself is still accepted: 256 levels parse and 257 do not.
    EXPECT_TRUE(ParseJsonText<Json>(Nested(kJsonMaxDepth), &error)) << error;
    EXPECT_FALSE(ParseJsonText<Json>(Nested(kJsonMaxDepth + 1), &error));
    EXPECT_NE(error.find("nested deeper than 256 levels"), std::string::npos) << error;
    // Far deeper than the stack would take, and objects as well as arrays.
    std::string objects;
    for (int i = 0; i < 100000; ++i) objects += "{\"a\":";
    EXPECT_FALSE(ParseJsonText<Json>(objects + "1" + std::string(100000, '}'), &error));
    EXPECT_FALSE(ParseJsonText<Json>(Nested(100000), &error));
    // Brackets inside strings are text, not levels.
    EXPECT_TRUE(ParseJsonText<Json>("[\"" + std::string(1000, '[') + "\\\"{\"]", &error)) << error;
    // The third argument replaces the default limit, so ten levels fail against nine.
    EXPECT_FALSE(ParseJsonText<Json>(Nested(10), &error, 9));
}

TEST(JsonText, ErrorsQuoteOnlyAShortExcerpt) {
    struct Case {
        std::string text;
        std::string_view says;
    };
    for (const Case& c : {Case{"[\"" + std::string(100000, 'x'), "missing closing quote"},
                          Case{"[tru" + std::string(100000, 'e') + "]", "invalid literal"},
                          Case{"[1" + std::string(100000, '0') + "]", "number overflow"},
                          Case{"{\"a\": 1,}", "expected string literal"}}) {
        std::string error;
        EXPECT_FALSE(ParseJsonText<Json>(c.text, &error));
        EXPECT_LT(error.size(), 300u) << error.substr(0, 400);
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST(JsonText, AResourceNestedTooDeeplyIsOneErrorLine) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    fs::path root = fs::temp_directory_path() / ("storeyline-json-" + std::to_string(::getpid()));
    fs::create_directories(root / "Settings");
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before it is loaded.
    std::ofstream(root / "Settings" / "Deep.json") << Nested(70000);
    std::ofstream(root / "Settings" / "Long.json") << "{\"a\": \"" << std::string(1 << 20, 'x');
    Resources::SetRoot(root);
    for (const char* path : {"Settings/Deep", "Settings/Long"}) {
        LogCapture log;
        EXPECT_EQ(Resources::LoadJson(path), nullptr);
        ASSERT_EQ(log.Lines().size(), 1u) << path;
        EXPECT_NE(log.Lines()[0].text.find(std::string("Resource '") + path + "': is not valid JSON"),
                  std::string::npos);
        EXPECT_LT(log.Lines()[0].text.size(), 400u);
    }
    // The root is shared by the whole process, so it is set back before the folder goes.
    Resources::SetRoot("resources");
    fs::remove_all(root);
}

}  // namespace
