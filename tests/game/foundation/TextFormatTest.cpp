/*
 * Pins down the exact text produced by Format, FormatNumber and FormatTime, and by the
 * short-number and colour helpers beside them. Most tests walk a table of input, format spec and
 * expected text, and name the failing row in the message. Format splits a composite string into
 * items, and the number and time specs inside those items are also tested on their own through the
 * other two functions. Captured logs show that good formats stay silent and broken ones report an
 * error.
 */
#include "engine/core/Log.h"
#include "game/foundation/tools/IntExtensions.h"
#include "game/foundation/tools/StringLogExtensions.h"
#include "game/foundation/tools/TextFormat.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>

using namespace game;

namespace {

TEST(TextFormat, CompositeItemsAsTheContentWritesThem) {
    engine::LogCapture log;
    EXPECT_EQ(Format("Level {0}", 3), "Level 3");
    EXPECT_EQ(Format("Residents: {0}/{1}", 4, 10), "Residents: 4/10");
    // A bool prints as "True", and the closing parenthesis after the item is ordinary text.
    EXPECT_EQ(Format("{0}: '{1}' = {2})", "Prefs", "local:Music", true), "Prefs: 'local:Music' = True)");
    EXPECT_EQ(Format("{0:F2}{1}", 1.5, "k"), "1.50k");
    EXPECT_EQ(Format("{0:F}", 0.25f), "0.25");
    EXPECT_EQ(Format("+{0}", 0.1f), "+0.1");  // shortest text of a float, not of its double
    // The digit count leaves out the minus sign, so -7 with D3 becomes -007 and is four characters
    // long.
    EXPECT_EQ(Format("{0:D2}:{1:D3}", 5, -7), "05:-007");
    // The case of the letter sets the case of the digits: 235 is 14 * 16 + 11, hence EB, while x
    // turns 255 into ff.
    EXPECT_EQ(Format("#{0:X2}{1:x}", 235, 255), "#EBff");
    EXPECT_EQ(Format("{0:N0} / {1:N2}", 1234567, -9876.5), "1,234,567 / -9,876.50");
    EXPECT_EQ(Format("{0:P0}", 0.25), "25 %");
    // The number after the comma is a minimum width. A positive one aligns to the right and a
    // negative one to the left.
    EXPECT_EQ(Format("[{0,4}|{1,-4}]", 7, "ab"), "[   7|ab  ]");
    // Doubled braces stand for literal ones, so the first group reads as a brace, the item {0} and
    // another brace.
    EXPECT_EQ(Format("{{{0}}} {{}}", 1), "{1} {}");
    // In custom patterns a 0 forces a digit, as in 07. The half in 1234.5 rounds away from zero to
    // 1,235.
    EXPECT_EQ(Format("{0:0.00} {1:#,##0} {2:00}", 3.14159, 1234.5, 7), "3.14 1,235 07");
    EXPECT_EQ(Format("pos {0}", engine::Vector3(1, 2.5f, -3)), "pos (1.00, 2.50, -3.00)");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST(TextFormat, FixedPointRoundsTheExactValueHalfAwayFromZero) {
    struct Case {
        double value;
        const char* spec;
        const char* expected;
    };
    // In the last row # prints no digit for a zero whole part, so 0.5 becomes ".5".
    const Case cases[] = {
        {0.125, "F2", "0.13"},   // an exact half
        {2.675, "F2", "2.67"},   // just below the half in binary
        {999.999, "F2", "1000.00"},
        {1.999, "F2", "2.00"},
        {-0.001, "F2", "0.00"},  // no "-0.00"
        {-1.005, "F1", "-1.0"},
        {12.5, "F0", "13"},
        {0.5, "#.##", ".5"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatNumber(c.value, c.spec), c.expected) << c.value << " " << c.spec;
}

TEST(TextFormat, ClockTexts) {
    struct Case {
        double seconds;
        const char* spec;
        const char* expected;
    };
    // Fractions of a second are cut, so 65.7 shows 01:05, but 59.9996 first rounds to 60000 ms and
    // shows 01:00. With an empty spec, 90061 s is one day, one hour, one minute and one second,
    // and the days go before a dot.
    const Case cases[] = {
        {65.7, "mm':'ss", "01:05"},
        {3700, "mm':'ss", "01:40"},  // hours dropped
        {0, "mm':'ss", "00:00"},
        {59.9996, "mm':'ss", "01:00"},  // counted in whole milliseconds
        {3725.5, "hh\\:mm\\:ss\\.ff", "01:02:05.50"},
        {90061, "", "1.01:01:01"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatTime(TimeSpan::FromSeconds(c.seconds), c.spec), c.expected) << c.seconds << " " << c.spec;
    // The first colon ends the index. The quoted one belongs to the time spec.
    EXPECT_EQ(Format("{0:mm':'ss}", TimeSpan::FromSeconds(125)), "02:05");
}

// Infinity and NaN read as .NET writes them, whichever path formats them; time spans are bounded by
// the largest span .NET holds.
TEST(TextFormat, NonFiniteAndHugeValues) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double value;
        const char* specifier;
        const char* expected;
    };
    // Percent formats multiply by 100, which takes 1e307 past the largest double, about 1.8e308,
    // so a finite input also prints as infinity.
    const Case numbers[] = {
        {inf, "", "\u221E"},      {-inf, "F2", "-\u221E"}, {nan, "N0", "NaN"},
        {inf, "0.00", "\u221E"},  {-inf, "#,##0", "-\u221E"}, {nan, "0.0%", "NaN"},
        {1e307, "P", "\u221E"},   {-1e307, "P1", "-\u221E"},  {1e307, "0%", "\u221E"},
        {inf, "E3", "\u221E"},    {nan, "G5", "NaN"},
    };
    for (const auto& c : numbers) EXPECT_EQ(FormatNumber(c.value, c.specifier), c.expected) << c.value << " " << c.specifier;
    EXPECT_EQ(Format("{0:0.0} {1:F1}", inf, static_cast<float>(nan)), "\u221E NaN");
    const std::string huge = FormatNumber(1e306, "P0");  // still finite: every digit, grouped
    // Scaled to 1e308, the value has some 308 digits and 102 group separators.
    EXPECT_GT(huge.size(), 400u);
    EXPECT_EQ(huge.substr(huge.size() - 2), " %");

    // NaN becomes a zero span and anything too large is held at the limit, so 1e300 shows that
    // limit's minutes and seconds. The "d" spec prints the days without a sign.
    const Case times[] = {
        {nan, "", "00:00:00"},
        {inf, "", "10675199.02:48:05"},
        {-inf, "", "-10675199.02:48:05"},
        {1e300, "mm':'ss", "48:05"},
        {-1e19, "d", "10675199"},
    };
    for (const auto& c : times)
        EXPECT_EQ(FormatTime(TimeSpan::FromSeconds(c.value), c.specifier), c.expected) << c.value << " " << c.specifier;
}

TEST(TextFormat, BrokenFormatsLogOnceAndKeepTheItem) {
    struct Case {
        const char* composite;
        const char* expected;
    };
    // A bad item stays in the text as written. In the last row the stray brace is kept too, yet
    // the valid {0} is still replaced by 1.
    const Case cases[] = {
        {"Buy {1} more", "Buy {1} more"},      // no such argument
        {"Speed {x}", "Speed {x}"},            // not an index
        {"Lvl {0", "Lvl {0"},                  // never closed
        {"odd } brace {0}", "odd } brace 1"},  // a lone closing brace
    };
    for (const auto& c : cases) {
        engine::LogCapture log;
        EXPECT_EQ(Format(c.composite, 1), c.expected) << c.composite;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << c.composite;
        EXPECT_TRUE(log.Contains(c.composite)) << c.composite;
    }
    engine::LogCapture log;
    EXPECT_EQ(Format("{0:D2}", 1.5), "1.5");  // an integer format on a fraction
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST(IntExtensionsText, ToStringPostfix) {
    struct Case {
        int32_t value;
        const char* expected;
    };
    // The suffix is chosen from the value before rounding, so 999999 stays in thousands and rounds
    // up to 1000.00k. Negative values are never shortened.
    const Case cases[] = {
        {999, "999"},           {1000, "1.00k"},       {1500, "1.50k"},  {1999, "2.00k"},
        {999999, "1000.00k"},   {2000000, "2.00M"},    {INT_MAX, "2.15B"}, {-5000, "-5000"},
        {0, "0"},               {INT_MIN, "-2147483648"},
    };
    for (const auto& c : cases) EXPECT_EQ(IntExtensions::ToStringPostfix(c.value), c.expected) << c.value;
}

TEST(StringLogColours, WrapTextInColourMarkup) {
    EXPECT_EQ(StringLogExtensions::ToYellow("hi"), "<color=#FFEB04>hi</color>");
    EXPECT_EQ(StringLogExtensions::ToCyan("a"), "<color=#00FFFF>a</color>");
    EXPECT_EQ(StringLogExtensions::ToMagenta("a"), "<color=#FF00FF>a</color>");
    // Channels are scaled by 255 and cut, not rounded: 0.5 gives 127.5 and so 7F, 0.25 gives 63.75
    // and so 3F. Alpha is left out.
    EXPECT_EQ(StringLogExtensions::ToColor("a", {0.5f, 0.25f, 1, 1}), "<color=#7F3FFF>a</color>");
    EXPECT_EQ(engine::Log::StripMarkup(StringLogExtensions::ToGreen("Input:")), "Input:");
}

}  // namespace
