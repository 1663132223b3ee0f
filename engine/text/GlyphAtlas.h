#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class FontCollection;

// One rasterised glyph in the atlas: its texture rect and, in raster pixels, its offset from the pen
// position on the baseline (left, and top upwards) and its size.
struct AtlasGlyph {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    int left = 0, top = 0, width = 0, height = 0;
    bool empty() const { return width == 0 || height == 0; }
};

// The texture the canvas draws its texts from: a single-channel coverage image that FreeType fills with
// glyphs on first use, packed in shelves. When it is full it starts over (the glyphs still on screen
// come back on their next use). The renderer uploads the rows that changed.
class GlyphAtlas {
public:
    explicit GlyphAtlas(int size = 2048);

    // Raster sizes are whole pixels from 4 to kMaxPixels; bigger texts scale the biggest raster up.
    static constexpr int kMaxPixels = 96;
    static int RasterSize(float pixels);

    const AtlasGlyph& Get(FontCollection& fonts, int font, uint32_t glyph, int pixels, bool bold, bool italic);

    int size() const { return size_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // Rows [dirtyBegin, dirtyEnd) changed since the last MarkClean; empty when begin == end.
    int dirtyBegin() const { return dirtyBegin_; }
    int dirtyEnd() const { return dirtyEnd_; }
    void MarkClean() { dirtyBegin_ = dirtyEnd_ = 0; }
    // Bumped each time the atlas starts over.
    int generation() const { return generation_; }
    size_t glyphCount() const { return glyphs_.size(); }

private:
    void Clear();
    bool Place(int w, int h, int& x, int& y);
    void Dirty(int y0, int y1);

    int size_;
    std::vector<uint8_t> pixels_;
    std::unordered_map<uint64_t, AtlasGlyph> glyphs_;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    int dirtyBegin_ = 0, dirtyEnd_ = 0;
    int generation_ = 0;
};

}  // namespace engine
