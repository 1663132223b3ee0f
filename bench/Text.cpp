/*
 * Times the layout of a 40-text screen together with its glyph look-ups in the atlas, for six
 * languages, with the layouter's cache either cleared before each frame or left alone. The texts
 * are parsed once, outside the timed loop, and each iteration draws the same screen again. All
 * runs share one engine, so an untimed frame is drawn first to warm it.
 */
#include "engine/canvas/Graphic.h"
#include "engine/text/TextEngine.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

struct Language {
    const char* name;
    std::vector<std::string> texts;
};

// The benchmarks pick a language by its index here, so the DenseRange bounds below must change
// with the number of entries.
const Language kLanguages[] = {
    {"English", {"Level complete!", "Finish the building and head for the finish", "Not enough money", "Watch an ad",
                 "A helper builds this floor with you", "Residents", "Tap to play", "No, thanks"}},
    {"German", {"Level geschafft!", "Stelle das Gebäude fertig und lauf zum Ziel", "Nicht genug Geld",
                "Werbung ansehen", "Ein Helfer baut dieses Stockwerk mit dir", "Bewohner", "Tippen zum Spielen",
                "Nein, danke"}},
    {"Arabic", {"اكتملت المرحلة!", "أكمل المبنى وتوجّه إلى خط النهاية", "لا يوجد مال كافٍ", "شاهد إعلانًا",
                "مساعد يبني هذا الطابق معك", "السكان", "اضغط للعب", "لا، شكرًا"}},
    {"Hebrew", {"השלב הושלם!", "סיימו את הבניין ורוצו לקו הסיום", "אין מספיק כסף", "צפו בפרסומת",
                "עוזר בונה איתכם את הקומה הזאת", "דיירים", "הקישו כדי לשחק", "לא, תודה"}},
    {"Japanese", {"レベルクリア！", "建物を完成させてゴールへ向かおう", "お金が足りません", "広告を見る",
                  "助っ人がこの階を一緒に建てます", "住人", "タップしてプレイ", "いいえ、結構です"}},
    {"Thai", {"ผ่านด่านแล้ว!", "สร้างอาคารให้เสร็จแล้วไปที่เส้นชัย", "เงินไม่พอ", "ดูโฆษณา",
              "ผู้ช่วยจะสร้างชั้นนี้ไปกับคุณ", "ผู้อยู่อาศัย", "แตะเพื่อเล่น", "ไม่เป็นไร ขอบคุณ"}},
};

TextEngine& Engine() {
    static TextEngine engine;
    return engine;
}

// A screen of 40 texts of one language, in rects of a few sizes, as the canvas would lay them out.
std::vector<std::vector<TextCharacter>> Screen(const Language& language) {
    std::vector<std::vector<TextCharacter>> out;
    // Eight texts and five sizes have no common factor, so the 40 entries are 40 different pairs
    // of text and size. Entry 13 takes text 5 at size 28 + 3 * 8 = 52.
    for (int i = 0; i < 40; ++i)
        out.push_back(ParseRichText(language.texts[static_cast<size_t>(i) % language.texts.size()], Color::White(),
                                    static_cast<float>(28 + (i % 5) * 8)));
    return out;
}
// Depends on the index only, so a text meets the same rect in each frame. Index 7 gives 440 by
// 100.
TextLayoutParams RectFor(int i) {
    TextLayoutParams p;
    p.width = static_cast<float>(260 + (i % 4) * 60);
    p.height = static_cast<float>(60 + (i % 3) * 40);
    return p;
}

// Layout plus the atlas look-ups of every glyph: the painter's work for a frame, without GL.
void DrawScreen(const std::vector<std::vector<TextCharacter>>& screen) {
    TextEngine& e = Engine();
    e.layouter.BeginFrame();
    for (size_t i = 0; i < screen.size(); ++i) {
        const TextLayout& layout = e.layouter.Layout(screen[i], RectFor(static_cast<int>(i)));
        for (const PlacedGlyph& g : layout.glyphs)
            benchmark::DoNotOptimize(
                    e.atlas.Get(e.fonts, g.font, g.glyph, GlyphAtlas::RasterSize(g.size), g.bold, g.italic));
    }
}

void ScreenOfTexts(benchmark::State& state, bool cached) {
    const Language& language = kLanguages[state.range(0)];
    state.SetLabel(language.name);
    auto screen = Screen(language);
    TextEngine& e = Engine();
    DrawScreen(screen);  // fonts opened, glyphs in the atlas
    // Read after the warm-up frame, so its shaping is left out of the counter.
    uint64_t before = e.layouter.shapedRuns();
    for (auto _ : state) {
        // Clearing is inside the timed loop, so its own cost is part of the uncached figure.
        if (!cached) e.layouter.ClearCache();
        DrawScreen(screen);
    }
    // The average over all iterations: 12,000 runs in 100 iterations would show as 120.
    state.counters["runs_shaped_per_frame"] = static_cast<double>(e.layouter.shapedRuns() - before) /
                                              static_cast<double>(state.iterations());
}

void Uncached(benchmark::State& state) { ScreenOfTexts(state, false); }
void Cached(benchmark::State& state) { ScreenOfTexts(state, true); }

BENCHMARK(Uncached)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);
BENCHMARK(Cached)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
