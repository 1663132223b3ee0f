#include "engine/canvas/Graphic.h"
#include "engine/text/TextEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>

namespace {

using namespace engine;

// One engine for the whole program: opening the system's fonts is the slow part.
TextEngine& Engine() {
    static TextEngine engine;
    return engine;
}

std::vector<TextCharacter> Chars(const std::string& text, float size = 36) {
    return ParseRichText(text, Color::White(), size);
}

TextLayoutParams Rect(float w, float h, TextAlignment a = TextAlignment::Center, bool fit = true) {
    TextLayoutParams p;
    p.width = w;
    p.height = h;
    p.alignment = a;
    p.bestFit = fit;
    return p;
}

// Each glyph's pen position per laid-out character index (the first glyph of each).
float XOf(const TextLayout& layout, int character) {
    for (auto& g : layout.glyphs)
        if (g.character == character) return g.x;
    ADD_FAILURE() << "no glyph for character " << character;
    return 0;
}

TEST(TextLayout, EveryScriptFindsAFontThatHasItsLetters) {
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"Latin", "Level complete!"}, {"Cyrillic", "Уровень пройден"}, {"Greek", "Επίπεδο"},
        {"Arabic", "اكتمل المستوى"},   {"Hebrew", "השלב הושלם"},        {"Thai", "ผ่านด่านแล้ว"},
        {"Devanagari", "स्तर पूरा हुआ"}, {"Chinese", "关卡完成"},           {"Japanese", "レベルクリア"},
        {"Korean", "레벨 완료"},
    };
    auto& e = Engine();
    if (e.fonts.empty()) GTEST_SKIP() << "no fonts on this machine";
    for (const auto& c : cases) {
        auto chars = Chars(c.text);
        const TextLayout& layout = e.layouter.Layout(chars, Rect(0, 0));
        ASSERT_FALSE(layout.glyphs.empty()) << c.name;
        for (auto& g : layout.glyphs) {
            char32_t cp = DecodeUtf8(chars[static_cast<size_t>(g.character)].glyph);
            EXPECT_NE(g.glyph, 0u) << c.name << ": a missing-glyph box for U+" << std::hex << static_cast<int>(cp);
            EXPECT_TRUE(cp == ' ' || e.fonts.Covers(g.font, cp))
                    << c.name << ": " << e.fonts.path(g.font) << " lacks U+" << std::hex << static_cast<int>(cp);
        }
    }
}

TEST(TextLayout, RightToLeftTextsRunFromTheRightAndArabicJoinsItsLetters) {
    auto& e = Engine();
    if (e.fonts.empty()) GTEST_SKIP() << "no fonts on this machine";
    for (std::string text : {"مرحبا", "שלום"}) {
        auto chars = Chars(text);
        const TextLayout& layout = e.layouter.Layout(chars, Rect(400, 100));
        EXPECT_GT(XOf(layout, 0), XOf(layout, static_cast<int>(chars.size()) - 1)) << text;
    }
    // Beh alone and beh before another letter are different glyphs: the joined forms are used.
    auto alone = Chars("ب"), joined = Chars("بب");
    uint32_t isolated = e.layouter.Layout(alone, Rect(0, 0)).glyphs.at(0).glyph;
    const TextLayout& pair = e.layouter.Layout(joined, Rect(0, 0));
    ASSERT_EQ(pair.glyphs.size(), 2u);
    EXPECT_NE(pair.glyphs[0].glyph, isolated);
    EXPECT_NE(pair.glyphs[1].glyph, isolated);

    // Left to right text inside a right-to-left paragraph keeps its own order; digits stay in order.
    auto mixed = Chars("שלום abc 123");
    const TextLayout& m = e.layouter.Layout(mixed, Rect(0, 0));
    EXPECT_GT(XOf(m, 0), XOf(m, 5));   // Hebrew from the right...
    EXPECT_LT(XOf(m, 5), XOf(m, 7));   // ..."abc" left to right, left of the Hebrew
    EXPECT_LT(XOf(m, 9), XOf(m, 11));  // "123" left to right
}

TEST(TextLayout, LinesWrapInsideTheRectAndTheTextShrinksUntilItFits) {
    auto& e = Engine();
    if (e.fonts.empty()) GTEST_SKIP() << "no fonts on this machine";
    struct Case {
        const char* name;
        std::string text;
        float width, height;
    };
    const Case cases[] = {
        {"words", "Finish the building and head for the finish", 300, 200},
        {"no spaces (Chinese)", "完成这座建筑然后前往终点完成这座建筑", 200, 200},
        {"no spaces (Thai)", "สร้างอาคารให้เสร็จแล้วไปที่เส้นชัย", 200, 200},
        {"one long word", "Supercalifragilisticexpialidocious", 150, 60},
        {"too many lines", "one two three four five six seven eight nine ten eleven twelve", 200, 60},
    };
    for (const auto& c : cases) {
        auto chars = Chars(c.text);
        const TextLayout& layout = e.layouter.Layout(chars, Rect(c.width, c.height));
        EXPECT_TRUE(layout.fits) << c.name;
        EXPECT_LE(layout.height, c.height + 0.01f) << c.name;
        for (auto& g : layout.glyphs) {
            EXPECT_GE(g.x, -0.5f) << c.name;
            EXPECT_LE(g.x, c.width + 0.5f) << c.name;
            EXPECT_GE(g.y, -0.5f) << c.name;
            EXPECT_LE(g.y, c.height) << c.name;
        }
        EXPECT_LE(layout.width, c.width + 0.01f) << c.name;
    }
    // Wrapping before shrinking: a sentence in a tall rect keeps its size over several lines.
    auto sentence = Chars("Finish the building and head for the finish");
    const TextLayout& tall = e.layouter.Layout(sentence, Rect(300, 400));
    EXPECT_GT(tall.lines, 1);
    EXPECT_FLOAT_EQ(tall.fitScale, 1);
    // Words stay whole: a word that does not fit its line shrinks the text instead of breaking ("Level
    // complete" / "!", "Build fas" / "ter" once did). The lines hold whole words only.
    for (auto [text, width, height] : {std::tuple{"Level complete!", 200.0f, 400.0f}, {"Build faster", 110.0f, 400.0f},
                                       {"+3 keys", 60.0f, 400.0f}, {"A helper builds this floor with you", 120.0f, 600.0f}}) {
        auto chars = Chars(text, 48);
        const TextLayout& layout = e.layouter.Layout(chars, Rect(width, height));
        EXPECT_TRUE(layout.fits) << text;
        // Every glyph's baseline; a ligature's second letter has none of its own.
        float previous = -1;
        std::string plain = text;
        for (size_t i = 0; i < chars.size(); ++i) {
            float y = -1;
            for (auto& g : layout.glyphs)
                if (g.character == static_cast<int>(i)) y = g.y;
            if (plain[i] == ' ') previous = -1;
            else if (y >= 0) {
                if (previous >= 0) {
                    EXPECT_EQ(previous, y) << text << ": broken inside a word before character " << i;
                }
                previous = y;
            }
        }
    }
    // Without best fit the size stays and the layout says it does not fit.
    const TextLayout& fixed = e.layouter.Layout(sentence, Rect(300, 40, TextAlignment::Center, false));
    EXPECT_FLOAT_EQ(fixed.fitScale, 1);
    EXPECT_FALSE(fixed.fits);
}

// A word wider than the rect is not cut in two while a smaller size down to the smallest allowed keeps
// it whole, even where the cut lines would fit the rect at the full size (a card's title in a tall
// rect); a word too long for any allowed size is still cut, and fits.
TEST(TextLayout, AWordIsNotCutWhileASmallerSizeKeepsItWhole) {
    auto& e = Engine();
    if (e.fonts.empty()) GTEST_SKIP() << "no fonts on this machine";
    auto title = Chars("Construction speed");
    const TextLayout& whole = e.layouter.Layout(title, Rect(150, 400));
    EXPECT_TRUE(whole.fits);
    EXPECT_LT(whole.fitScale, 1.0f) << "shrunk rather than cut";
    EXPECT_EQ(whole.lines, 2);
    float firstY = 0;
    for (auto& g : whole.glyphs) {
        if (g.character == 0) firstY = g.y;
        if (g.character < 12) {
            EXPECT_FLOAT_EQ(g.y, firstY) << "\"Construction\" stays on one line";
        }
    }
    EXPECT_LE(whole.width, 150.01f);

    auto endless = Chars("Supercalifragilisticexpialidocious");
    TextLayoutParams tight = Rect(80, 4000);
    tight.minSize = 30;
    const TextLayout& cut = e.layouter.Layout(endless, tight);
    EXPECT_GT(cut.lines, 1) << "no allowed size keeps it whole";
    EXPECT_TRUE(cut.fits);
    EXPECT_LE(cut.width, 80.01f);
}

TEST(TextLayout, AlignmentPlacesLinesTheSameWayInEveryScript) {
    auto& e = Engine();
    if (e.fonts.empty()) GTEST_SKIP() << "no fonts on this machine";
    auto latin = Chars("Hi");
    EXPECT_NEAR(e.layouter.Layout(latin, Rect(400, 100, TextAlignment::Left)).glyphs.front().x, 0, 4);
    const TextLayout& right = e.layouter.Layout(latin, Rect(400, 100, TextAlignment::Right));
    EXPECT_NEAR(right.glyphs.front().x + right.width, 400, 4);
    const TextLayout& center = e.layouter.Layout(latin, Rect(400, 100, TextAlignment::Center));
    EXPECT_NEAR(center.glyphs.front().x, (400 - center.width) / 2, 1);
    // A right-aligned Hebrew label stays at the right, a left-aligned one at the left.
    auto hebrew = Chars("שלום");
    const TextLayout& r = e.layouter.Layout(hebrew, Rect(400, 100, TextAlignment::Right));
    EXPECT_GT(r.glyphs.back().x, 300);
    const TextLayout& l = e.layouter.Layout(hebrew, Rect(400, 100, TextAlignment::Left));
    EXPECT_LT(l.glyphs.front().x, 100);
}

TEST(TextLayout, AnUnchangedTextIsNotShapedAgainAndColourChangesKeepTheLayout) {
    auto& e = Engine();
    if (e.fonts.empty()) GTEST_SKIP() << "no fonts on this machine";
    auto chars = Chars("Money case! <color=#FF0000>$300</color>");
    e.layouter.Layout(chars, Rect(300, 80));
    uint64_t shaped = e.layouter.shapedRuns();
    for (int frame = 0; frame < 10; ++frame) {
        e.layouter.BeginFrame();
        for (auto& c : chars) c.alpha = static_cast<float>(frame) / 10;
        chars[0].color = Color{0, 1, 0, 1};
        e.layouter.Layout(chars, Rect(300, 80));
    }
    EXPECT_EQ(e.layouter.shapedRuns(), shaped);
    e.layouter.Layout(Chars("Money case! $301"), Rect(300, 80));
    EXPECT_GT(e.layouter.shapedRuns(), shaped);
}

TEST(TextLayout, GlyphsGoIntoTheAtlasOnceAndAFullAtlasStartsOver) {
    auto& e = Engine();
    if (e.fonts.empty()) GTEST_SKIP() << "no fonts on this machine";
    GlyphAtlas atlas(128);
    auto chars = Chars("AB");
    const TextLayout& layout = e.layouter.Layout(chars, Rect(0, 0));
    const PlacedGlyph& g = layout.glyphs.at(0);
    AtlasGlyph first = atlas.Get(e.fonts, g.font, g.glyph, 40, false, false);
    ASSERT_FALSE(first.empty());
    EXPECT_GT(first.u1, first.u0);
    size_t count = atlas.glyphCount();
    atlas.MarkClean();
    atlas.Get(e.fonts, g.font, g.glyph, 40, false, false);
    EXPECT_EQ(atlas.glyphCount(), count);
    EXPECT_EQ(atlas.dirtyBegin(), atlas.dirtyEnd());
    for (int size = 50; size <= GlyphAtlas::kMaxPixels; ++size) atlas.Get(e.fonts, g.font, g.glyph, size, true, false);
    EXPECT_GT(atlas.generation(), 0);
    // Beyond the biggest raster size the glyph is scaled, not rasterised bigger.
    EXPECT_EQ(GlyphAtlas::RasterSize(500), GlyphAtlas::kMaxPixels);
}

}  // namespace
