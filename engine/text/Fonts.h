#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct FT_FaceRec_;
struct FT_LibraryRec_;
struct hb_font_t;
struct _FcCharSet;

namespace engine {

// The fonts texts are drawn with, in the order they are tried: the game's own font (when given), the
// Noto families that cover the scripts the game is translated into, then whatever else fontconfig
// offers for sans-serif text. A character takes the first font that has it; faces open on first use.
class FontCollection {
public:
    // primaryPath: a font file tried before the system's (may be empty or missing).
    explicit FontCollection(const std::string& primaryPath = {});
    ~FontCollection();
    FontCollection(const FontCollection&) = delete;
    FontCollection& operator=(const FontCollection&) = delete;

    int count() const { return static_cast<int>(fonts_.size()); }
    bool empty() const { return fonts_.empty(); }
    const std::string& path(int font) const { return fonts_[static_cast<size_t>(font)].path; }

    // The font for a code point: `preferred` when it has it (so a run stays in one font), else the first
    // that has it, else font 0 (it draws its missing-glyph box). -1 only when there is no font at all.
    int FontFor(char32_t codepoint, int preferred = -1);
    bool Covers(int font, char32_t codepoint) const;

    // Null when the file does not open (one error line, then the font is skipped by FontFor).
    FT_FaceRec_* Face(int font);
    // Shapes in font units (the scale is the face's units per em).
    hb_font_t* HbFont(int font);
    int UnitsPerEm(int font);
    // Above and below the baseline, in ems, as the font's designer set them (Arabic reaches deeper than
    // Latin, Thai and Devanagari higher).
    float Ascent(int font);
    float Descent(int font);

private:
    struct Entry {
        std::string path;
        int index = 0;
        _FcCharSet* charset = nullptr;
        FT_FaceRec_* face = nullptr;
        hb_font_t* hb = nullptr;
        bool failed = false;
    };
    bool Open(Entry& e);
    void Add(const std::string& path, int index, _FcCharSet* charset);

    FT_LibraryRec_* library_ = nullptr;
    std::vector<Entry> fonts_;
    std::unordered_map<char32_t, int> firstCovering_;
};

}  // namespace engine
