/*
 * Keeps an ordered fallback list of font files and opens one only when its face or metrics are
 * first needed. The constructor lists the game's font, then the preferred families that are
 * installed, then the system's sans-serif order, each with its character set, so coverage is
 * tested without opening a file. FontFor turns a character into an index into that list; Face,
 * HbFont and the metrics take the index and go through Open, which marks a file that fails so it
 * is not tried again. Entries are appended and never reordered, so an index keeps its meaning.
 */
#include "engine/text/Fonts.h"

#include "engine/core/Log.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <fontconfig/fontconfig.h>
#include <hb.h>

#include <algorithm>
#include <filesystem>

namespace engine {

namespace {

// Families asked for by name first: fontconfig's own order for "sans-serif" puts fonts with a partial
// Arabic or Hebrew repertoire ahead of the ones drawn for those scripts.
const char* const kPreferredFamilies[] = {
    "Noto Sans",           "Noto Sans Arabic",   "Noto Sans Hebrew", "Noto Sans Thai",
    "Noto Sans Devanagari", "Noto Sans CJK SC",  "Noto Sans CJK JP", "Droid Sans Fallback",
    "DejaVu Sans",
};

// The pattern owns the string fontconfig hands out, so it is copied before the pattern can be
// destroyed; a missing property gives an empty string.
std::string StringOf(FcPattern* p, const char* object) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(p, object, 0, &value) != FcResultMatch || !value) return {};
    return reinterpret_cast<const char*>(value);
}

}  // namespace

FontCollection::FontCollection(const std::string& primaryPath) {
    // Without FreeType the list stays empty, and FontFor then answers -1 for every character.
    if (FT_Init_FreeType(&library_) != 0) {
        Log::Error("Text: FreeType does not start; texts are not drawn");
        library_ = nullptr;
        return;
    }
    if (!primaryPath.empty() && std::filesystem::exists(primaryPath)) {
        int faces = 0;
        if (FcPattern* p = FcFreeTypeQuery(reinterpret_cast<const FcChar8*>(primaryPath.c_str()), 0, nullptr, &faces)) {
            FcCharSet* cs = nullptr;
            // The character set belongs to the pattern destroyed just below; the copy holds its
            // own reference, which the entry releases in the destructor.
            if (FcPatternGetCharSet(p, FC_CHARSET, 0, &cs) == FcResultMatch) Add(primaryPath, 0, FcCharSetCopy(cs));
            FcPatternDestroy(p);
        } else {
            Log::Error("Text: the font \"{}\" is not a font file; using the system's fonts", primaryPath);
        }
    }
    if (!FcInit()) {
        Log::Error("Text: fontconfig does not start; only the game's own font is used");
        return;
    }
    // Adds a match unless the same file and face index are already listed. The index matters
    // because one collection file can hold several faces. A match without a file or a character
    // set is skipped.
    auto addMatch = [&](FcPattern* match) {
        std::string file = StringOf(match, FC_FILE);
        int index = 0;
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        FcCharSet* cs = nullptr;
        if (file.empty() || FcPatternGetCharSet(match, FC_CHARSET, 0, &cs) != FcResultMatch) return;
        for (auto& e : fonts_)
            if (e.path == file && e.index == index) return;
        Add(file, index, FcCharSetCopy(cs));
    };
    for (const char* family : kPreferredFamilies) {
        FcPattern* p = FcPatternCreate();
        FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
        FcPatternAddInteger(p, FC_WEIGHT, FC_WEIGHT_REGULAR);
        FcPatternAddInteger(p, FC_SLANT, FC_SLANT_ROMAN);
        FcConfigSubstitute(nullptr, p, FcMatchPattern);
        FcDefaultSubstitute(p);
        FcResult result;
        if (FcPattern* match = FcFontMatch(nullptr, p, &result)) {
            // Fontconfig answers with its nearest font even when the family is not installed, so
            // only a match bearing the requested name is taken. Otherwise a substitute would move
            // ahead of the sorted list below.
            if (StringOf(match, FC_FAMILY) == family) addMatch(match);
            FcPatternDestroy(match);
        }
        FcPatternDestroy(p);
    }
    FcPattern* p = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif"));
    FcConfigSubstitute(nullptr, p, FcMatchPattern);
    FcDefaultSubstitute(p);
    FcResult result;
    // FcTrue trims fonts that add no characters beyond those earlier in the sorted set, which
    // keeps the list short.
    if (FcFontSet* set = FcFontSort(nullptr, p, FcTrue, nullptr, &result)) {
        for (int i = 0; i < set->nfont; ++i) addMatch(set->fonts[i]);
        FcFontSetDestroy(set);
    }
    FcPatternDestroy(p);
    if (fonts_.empty()) Log::Error("Text: no font found (resources/Fonts or fontconfig); texts are not drawn");
}

// HarfBuzz fonts and faces go before the library, since FT_Done_FreeType destroys any faces still
// open and later calls on them would use freed memory.
FontCollection::~FontCollection() {
    for (auto& e : fonts_) {
        if (e.hb) hb_font_destroy(e.hb);
        if (e.face) FT_Done_Face(e.face);
        if (e.charset) FcCharSetDestroy(e.charset);
    }
    if (library_) FT_Done_FreeType(library_);
}

void FontCollection::Add(const std::string& path, int index, _FcCharSet* charset) {
    Entry e;
    e.path = path;
    e.index = index;
    e.charset = charset;
    fonts_.push_back(std::move(e));
}

bool FontCollection::Covers(int font, char32_t codepoint) const {
    if (font < 0 || font >= count()) return false;
    const Entry& e = fonts_[static_cast<size_t>(font)];
    return !e.failed && e.charset && FcCharSetHasChar(e.charset, static_cast<FcChar32>(codepoint));
}

// A preferred font that covers the character wins over list order and is not cached, so the cache
// holds only the list-order answer.
int FontCollection::FontFor(char32_t codepoint, int preferred) {
    if (fonts_.empty()) return -1;
    if (Covers(preferred, codepoint)) return preferred;
    auto it = firstCovering_.find(codepoint);
    // A font can fail to open after it was cached, so a failed entry leads to a new search.
    if (it != firstCovering_.end() && !fonts_[static_cast<size_t>(it->second)].failed) return it->second;
    // A character no font covers gets font 0, and that answer is cached as well; -1 is kept for an
    // empty list.
    int found = 0;
    for (int i = 0; i < count(); ++i)
        if (Covers(i, codepoint) && Face(i)) {
            found = i;
            break;
        }
    firstCovering_[codepoint] = found;
    return found;
}

bool FontCollection::Open(Entry& e) {
    if (e.face) return true;
    if (e.failed || !library_) return false;
    if (FT_New_Face(library_, e.path.c_str(), e.index, &e.face) != 0) {
        Log::Error("Text: the font \"{}\" does not open; it is skipped", e.path);
        e.face = nullptr;
        e.failed = true;
        return false;
    }
    // HarfBuzz reads the file itself, at the face's design units: layout does not depend on the size
    // glyphs happen to be rasterised at.
    hb_blob_t* blob = hb_blob_create_from_file(e.path.c_str());
    hb_face_t* face = hb_face_create(blob, static_cast<unsigned>(e.index));
    e.hb = hb_font_create(face);
    // The HarfBuzz font keeps its own reference to the face, and the face to the blob, so both
    // local references can be dropped.
    hb_face_destroy(face);
    hb_blob_destroy(blob);
    return true;
}

FT_FaceRec_* FontCollection::Face(int font) {
    if (font < 0 || font >= count()) return nullptr;
    Entry& e = fonts_[static_cast<size_t>(font)];
    return Open(e) ? e.face : nullptr;
}

hb_font_t* FontCollection::HbFont(int font) {
    // Face is called for its side effect: it opens the entry, which is what fills in hb.
    if (!Face(font)) return nullptr;
    return fonts_[static_cast<size_t>(font)].hb;
}

int FontCollection::UnitsPerEm(int font) {
    FT_FaceRec_* face = Face(font);
    return face && face->units_per_EM ? face->units_per_EM : 1000;
}

float FontCollection::Ascent(int font) {
    FT_FaceRec_* face = Face(font);
    if (!face || !face->units_per_EM) return 1.05f;
    // Returned as a fraction of the em, so callers scale by their text size: an ascender of 900 in
    // 1000 units gives 0.9. The floor of 0.5 covers fonts that declare little or none.
    return std::max(0.5f, static_cast<float>(face->ascender) / static_cast<float>(face->units_per_EM));
}

float FontCollection::Descent(int font) {
    FT_FaceRec_* face = Face(font);
    if (!face || !face->units_per_EM) return 0.3f;
    // FreeType counts the descender downward as negative, so it is negated: -240 in 1000 units
    // gives 0.24.
    return std::max(0.1f, static_cast<float>(-face->descender) / static_cast<float>(face->units_per_EM));
}

}  // namespace engine
