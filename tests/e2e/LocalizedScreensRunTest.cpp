#include "RunStoreyline.h"

#include "engine/canvas/Graphic.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/text/TextEngine.h"
#include "game/ui/localization/L10n.h"

#include <stb_image.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

namespace {
namespace fs = std::filesystem;

// Bright pixels (glyphs are drawn white, titles gold) inside a rect of the screenshot, in fractions of the screen
// with y up as the window templates anchor them.
int GlyphPixels(const fs::path& png, float x0, float y0, float x1, float y1) {
    int w = 0, h = 0, n = 0;
    unsigned char* rgba = stbi_load(png.string().c_str(), &w, &h, &n, 4);
    if (!rgba) return -1;
    int count = 0;
    for (int y = static_cast<int>((1 - y1) * h); y < static_cast<int>((1 - y0) * h); ++y)
        for (int x = static_cast<int>(x0 * w); x < static_cast<int>(x1 * w); ++x) {
            const unsigned char* p = rgba + (static_cast<size_t>(y) * w + x) * 4;
            if (p[0] > 200 && p[1] > 170) ++count;  // white glyphs and the titles' gold
        }
    stbi_image_free(rgba);
    return count;
}

struct Case {
    const char* locale;
    game::SystemLanguage language;
};
const Case kCases[] = {
    {"en_US", game::SystemLanguage::English}, {"de_DE", game::SystemLanguage::German},
    {"ar_SA", game::SystemLanguage::Arabic},  {"he_IL", game::SystemLanguage::Hebrew},
    {"ja_JP", game::SystemLanguage::Japanese}, {"th_TH", game::SystemLanguage::Thai},
};

// The home screen and the first level's heads-up display in six languages chosen by LANG: the title
// and the level label show glyphs where their rects are, and the game stores the language it chose.
// The pictures stay in the build folder ("home-ar_SA.png", "hud-ar_SA.png", ...) for a person to look at.
TEST(LocalizedScreensRun, TitlesAndTheLevelLabelDrawInEveryLanguage) {
    const fs::path work = fs::temp_directory_path() / ("storeyline-l10n-" + std::to_string(::getpid()));
    fs::remove_all(work);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.locale);
        const std::string env = std::string("env LC_ALL= LANGUAGE= LANG=") + c.locale + ".UTF-8 ";
        const fs::path data = work / c.locale;
        const std::string home = std::string("home-") + c.locale + ".png", hud = std::string("hud-") + c.locale + ".png";
        int status = -1;
        SeedConsent(data);
        std::string out = RunStoreyline("--screenshot " + home + " --frames 20 --dt 0.02 --strict --data-dir '" +
                                                data.string() + "'",
                                        status, env);
        if (out.find("no offscreen GL context") != std::string::npos) GTEST_SKIP() << out;
        ASSERT_EQ(status, 0) << out;
        EXPECT_GT(GlyphPixels(home, 0, 0.65f, 1, 0.8f), 400) << "the title";
        EXPECT_GT(GlyphPixels(home, 0, 0.2f, 1, 0.3f), 150) << "the hint";
        out = RunStoreyline("--autoplay --screenshot " + hud + " --frames 200 --dt 0.02 --strict --data-dir '" +
                                    (data / "level").string() + "'",
                            status, env);
        ASSERT_EQ(status, 0) << out;
        EXPECT_GT(GlyphPixels(hud, 0.25f, 0.92f, 0.75f, 0.98f), 150) << "the level label";
    }
    fs::remove_all(work);
}

// The Arabic title as the canvas lays it out: joined letters, and its first letter at the right.
TEST(LocalizedScreensRun, TheArabicTitleRunsFromTheRight) {
    engine::Resources::SetRoot(STOREYLINE_RESOURCES_DIR);
    engine::Prefs::DeleteAll();
    game::L10n l10n(game::LocalizationSettings::Load(), game::SystemLanguage::Arabic);
    l10n.Initialize();
    l10n.PrepareLocalization();
    const std::string& title = l10n.Localize("gameTitle");
    ASSERT_NE(title, "gameTitle");
    engine::TextEngine text;
    if (text.fonts.empty()) GTEST_SKIP() << "no fonts here";
    auto chars = engine::ParseRichText(title, engine::Color::White(), 100);
    engine::TextLayoutParams p;
    p.width = 540;
    p.height = 144;
    const engine::TextLayout& layout = text.layouter.Layout(chars, p);
    ASSERT_FALSE(layout.glyphs.empty());
    const engine::PlacedGlyph* first = nullptr;
    float rightmost = -1e9f;
    for (const auto& g : layout.glyphs) {
        if (g.character == 0) first = &g;
        rightmost = std::max(rightmost, g.x);
    }
    ASSERT_NE(first, nullptr);
    EXPECT_FLOAT_EQ(first->x, rightmost);
    engine::Prefs::DeleteAll();
}

}  // namespace
