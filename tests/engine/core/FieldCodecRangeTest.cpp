/*
 * Checks how field codecs refuse values that do not fit: whole numbers outside the range of the
 * field's type, and enum names that are not in the table. Each read goes through Codec<T>::Read
 * with a LoadContext, whose path and field name open the error line. LogCapture collects those
 * lines so that their number, text and length can be tested.
 */
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

using namespace engine;

namespace codec_test {
enum class Speed { Slow, Fast };
inline constexpr std::pair<std::string_view, Speed> kSpeeds[] = {{"Slow", Speed::Slow}, {"Fast", Speed::Fast}};
// The argument's value is unused; its type picks the table for this enum.
constexpr std::span<const std::pair<std::string_view, Speed>> EnumEntries(Speed) { return kSpeeds; }
}  // namespace codec_test

namespace {

template <class T>
bool Read(const Json& j, T& out, LoadContext& ctx) {
    return Codec<T>::Read(j, out, ctx);
}

// Whole numbers written as floating point ("Level": 1e10) read only when the field's type holds them.
TEST(FieldCodecRange, FloatingPointIntegersOutOfRangeAreFieldErrors) {
    struct Case {
        double value;
        bool asInt, asUint8, asInt64;
    };
    // The values sit on both sides of each limit. 2147483647 is the largest int and 2147483648 is
    // one too many; 2^63 is one above the largest long long, while -2^63 is exactly its smallest.
    for (const Case& c :
         {Case{1e10, false, false, true}, Case{-1e10, false, false, true}, Case{2147483647.0, true, false, true},
          Case{2147483648.0, false, false, true}, Case{-2147483648.0, true, false, true}, Case{255.0, true, true, true},
          Case{256.0, true, false, true}, Case{-1.0, true, false, true},
          Case{9223372036854775808.0, false, false, false}, Case{-9223372036854775808.0, false, false, true},
          Case{1e300, false, false, false}, Case{-1e300, false, false, false}}) {
        SCOPED_TRACE(c.value);
        LoadContext ctx;
        ctx.path = "Configs/Levels";
        ctx.field = "Level";
        // 7 marks an untouched field: a refused read must leave the int as it was.
        int i = 7;
        uint8_t u = 7;
        long long l = 7;
        LogCapture log;
        EXPECT_EQ(Read(Json(c.value), i, ctx), c.asInt);
        EXPECT_EQ(Read(Json(c.value), u, ctx), c.asUint8);
        EXPECT_EQ(Read(Json(c.value), l, ctx), c.asInt64);
        if (c.asInt)
            EXPECT_EQ(i, static_cast<int>(c.value));
        else
            EXPECT_EQ(i, 7);
        // One line is expected for each refused read. 256.0 fits int and long long but not
        // uint8_t, so it gives one; 1e300 gives three.
        int failures = !c.asInt + !c.asUint8 + !c.asInt64;
        EXPECT_EQ(log.CountContaining("Configs/Levels: field 'Level': integer out of range"), failures);
    }
}

// An unknown name is quoted in the error line only as far as a short excerpt.
TEST(FieldCodecRange, UnknownNamesAreQuotedShort) {
    LoadContext ctx;
    ctx.path = "Settings/Game";
    ctx.field = "speed";
    codec_test::Speed speed = codec_test::Speed::Slow;
    LogCapture log;
    EXPECT_FALSE(Read(Json(std::string(100000, 'F')), speed, ctx));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_LT(log.Lines()[0].text.size(), 200u);
    EXPECT_TRUE(log.Contains("Settings/Game: field 'speed': unknown name 'FFFFFFFFFF"));
}

}  // namespace
