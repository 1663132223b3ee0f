#pragma once

#include "engine/canvas/Graphic.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class FontCollection;

struct TextLayoutParams {
    float width = 0;   // 0: no wrapping
    float height = 0;  // 0: no height limit
    TextAlignment alignment = TextAlignment::Center;
    // Shrinks every character's size by one factor until the text fits the rect, down to minSize.
    bool bestFit = true;
    float minSize = 6;
};

// A glyph placed in the text's rect: pen position on the baseline, from the rect's bottom-left corner,
// y up, in the units of the character sizes.
struct PlacedGlyph {
    int font = 0;
    uint32_t glyph = 0;
    float x = 0, y = 0;
    float size = 0;
    int character = 0;  // index into the text's characters (the first of its cluster)
    bool bold = false, italic = false;
};
struct PlacedSprite {
    float x = 0, y = 0;  // bottom-left
    float size = 0;
    int character = 0;
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    std::vector<PlacedSprite> sprites;
    float fitScale = 1;  // the factor best-fit applied to the sizes
    float width = 0;     // of the widest line
    float height = 0;    // of all lines
    int lines = 0;
    bool fits = true;    // false when even minSize overflows the rect
};

// Lays texts out: bidirectional levels by FriBidi, runs of one font, script and direction shaped by
// HarfBuzz, lines broken at spaces and between ideographs (inside a word only when even best-fit's
// smallest size leaves it wider than the rect),
// each line reordered for display and aligned. Results are cached by their characters and parameters, so
// a frame whose texts did not change shapes nothing.
class TextLayouter {
public:
    explicit TextLayouter(FontCollection& fonts) : fonts_(fonts) {}

    const TextLayout& Layout(const std::vector<TextCharacter>& characters, const TextLayoutParams& params);
    // Ages the cache: layouts unused for a while are dropped.
    void BeginFrame();

    // How many runs were shaped since construction; tests and benchmarks watch it.
    uint64_t shapedRuns() const { return shapedRuns_; }
    size_t cachedLayouts() const { return cache_.size(); }
    void ClearCache() { cache_.clear(); }


private:
    TextLayout Compute(const std::vector<TextCharacter>& characters, const TextLayoutParams& params);

    struct Entry {
        TextLayout layout;
        uint64_t usedFrame = 0;
    };
    FontCollection& fonts_;
    std::unordered_map<std::string, Entry> cache_;
    std::string key_;
    uint64_t frame_ = 0;
    uint64_t shapedRuns_ = 0;

    friend struct Shaper;
};

// Decodes one UTF-8 code point (U+FFFD for bad bytes).
char32_t DecodeUtf8(const std::string& s);

}  // namespace engine
