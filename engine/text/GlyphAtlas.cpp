/*
 * Draws glyphs through FreeType into one coverage image and remembers where each landed. Get looks
 * a glyph up, rasterises it on a miss and asks Place for room; when there is none, Clear empties
 * the image and packing starts again. Clear also destroys the cached entries, so references and
 * texture rects from earlier Get calls are stale once generation_ has moved.
 */
#include "engine/text/GlyphAtlas.h"

#include "engine/text/Fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {
constexpr int kPadding = 1;
}

GlyphAtlas::GlyphAtlas(int size) : size_(std::max(64, size)), pixels_(static_cast<size_t>(size_) * size_, 0) {
    Dirty(0, size_);
}

int GlyphAtlas::RasterSize(float pixels) {
    // Written as a negation so that NaN lands here too, along with zero and negative sizes.
    if (!(pixels > 0)) return 4;
    return std::clamp(static_cast<int>(std::lround(pixels)), 4, kMaxPixels);
}

void GlyphAtlas::Clear() {
    std::fill(pixels_.begin(), pixels_.end(), uint8_t{0});
    glyphs_.clear();
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    ++generation_;
    Dirty(0, size_);
}

void GlyphAtlas::Dirty(int y0, int y1) {
    // An empty range is replaced, not merged: [0, 0) merged with [100, 120) would grow to [0,
    // 120).
    if (dirtyBegin_ == dirtyEnd_) {
        dirtyBegin_ = y0;
        dirtyEnd_ = y1;
    } else {
        dirtyBegin_ = std::min(dirtyBegin_, y0);
        dirtyEnd_ = std::max(dirtyEnd_, y1);
    }
}

bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
    if (w + 2 * kPadding > size_ || h + 2 * kPadding > size_) return false;
    // In an atlas 64 wide, a glyph 20 wide takes 22 with its padding, so the third one (44 + 22 =
    // 66) opens a new shelf.
    if (shelfX_ + w + 2 * kPadding > size_) {
        shelfY_ += shelfHeight_;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h + 2 * kPadding > size_) return false;
    x = shelfX_ + kPadding;
    y = shelfY_ + kPadding;
    shelfX_ += w + 2 * kPadding;
    shelfHeight_ = std::max(shelfHeight_, h + 2 * kPadding);
    return true;
}

const AtlasGlyph& GlyphAtlas::Get(FontCollection& fonts, int font, uint32_t glyph, int pixels, bool bold, bool italic) {
    pixels = std::clamp(pixels, 4, kMaxPixels);
    // The fields must not overlap: the font sits in the top 12 bits, the glyph in the 24 below,
    // and the size, at most 96, just above the two style bits.
    uint64_t key = (static_cast<uint64_t>(static_cast<uint32_t>(font) & 0xFFF) << 52) |
                   (static_cast<uint64_t>(glyph & 0xFFFFFF) << 28) | (static_cast<uint64_t>(pixels) << 2) |
                   (bold ? 2u : 0u) | (italic ? 1u : 0u);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

    AtlasGlyph out;
    FT_Face face = fonts.Face(font);
    if (face && FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixels)) == 0 &&
        FT_Load_Glyph(face, glyph, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) == 0 &&
        face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
        FT_GlyphSlot slot = face->glyph;
        if (bold) FT_Outline_Embolden(&slot->outline, pixels * 3);  // 26.6: about 5% of the size
        if (italic) {
            FT_Matrix shear{0x10000, 0x0366A, 0, 0x10000};  // 12 degrees
            FT_Outline_Transform(&slot->outline, &shear);
        }
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) == 0) {
            const FT_Bitmap& bm = slot->bitmap;
            int w = static_cast<int>(bm.width), h = static_cast<int>(bm.rows);
            int x = 0, y = 0;
            if (w > 0 && h > 0 && !Place(w, h, x, y)) {
                Clear();
                // In a cleared atlas this fails only for a glyph bigger than the whole image,
                // which is then kept as an empty one.
                if (!Place(w, h, x, y)) w = h = 0;
            }
            if (w > 0 && h > 0) {
                // Copied row by row because FreeType's pitch may differ from the width.
                for (int row = 0; row < h; ++row)
                    std::memcpy(&pixels_[static_cast<size_t>(y + row) * size_ + x],
                                bm.buffer + static_cast<ptrdiff_t>(row) * bm.pitch, static_cast<size_t>(w));
                Dirty(y, y + h);
                float inv = 1.0f / static_cast<float>(size_);
                out.u0 = static_cast<float>(x) * inv;
                out.v0 = static_cast<float>(y) * inv;
                out.u1 = static_cast<float>(x + w) * inv;
                out.v1 = static_cast<float>(y + h) * inv;
                out.width = w;
                out.height = h;
                out.left = slot->bitmap_left;
                out.top = slot->bitmap_top;
            }
        }
    }
    // Failures are stored as empty glyphs too, so they are not tried again until the next Clear.
    return glyphs_.emplace(key, out).first->second;
}

}  // namespace engine
