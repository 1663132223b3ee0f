/*
 * Turns styled characters into placed glyphs and sprites. Layout builds a key from the input and
 * calls Compute only when the cache has no entry for it; BeginFrame moves the frame clock that
 * ages those entries. Compute splits the text into paragraphs and runs, measures each character
 * once at scale 1, then wraps and fits with those advances alone, and shapes again only to place
 * the final lines. Indices stay aligned throughout: a paragraph's first plus a position in it
 * gives the index in the caller's characters.
 */
#include "engine/text/TextLayout.h"

#include "engine/text/Fonts.h"

#include <fribidi.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

// Reads the first code point only and ignores what follows it. The lead byte tells how many
// continuation bytes to expect; an empty string gives 0. For C3 A9, extra is 1, the lead byte
// leaves 3, and 3 << 6 | 0x29 gives U+00E9.
char32_t DecodeUtf8(const std::string& s) {
    if (s.empty()) return 0;
    auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char c = b(0);
    if (c < 0x80) return c;
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (extra < 0 || s.size() < static_cast<size_t>(extra) + 1) return 0xFFFD;
    char32_t cp = c & (0x3F >> extra);
    for (int i = 1; i <= extra; ++i) {
        if ((b(static_cast<size_t>(i)) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (b(static_cast<size_t>(i)) & 0x3F);
    }
    return cp > 0x10FFFF ? 0xFFFD : cp;
}

namespace {

// Stands in for a sprite in the code points, so that every character keeps one slot in its
// paragraph.
constexpr char32_t kObject = 0xFFFC;
constexpr float kBoldExtra = 0.04f;  // of the size, the emboldened outline's extra advance

// The no-break space U+00A0 is left out, so it neither offers a break after it nor is trimmed at a
// line's end.
bool IsSpace(uint32_t c) { return c == ' ' || c == 0x3000 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A); }
// Scripts written without spaces between words: a line may break between any two of their clusters.
bool BreaksAnywhere(uint32_t c) {
    return (c >= 0x0E00 && c <= 0x0EFF) || (c >= 0x1000 && c <= 0x109F) || (c >= 0x1780 && c <= 0x17FF) ||
           (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}
bool ThaiConsonant(uint32_t c) { return c >= 0x0E01 && c <= 0x0E2E; }
bool ThaiLeadingVowel(uint32_t c) { return c >= 0x0E40 && c <= 0x0E44; }
bool IsThai(uint32_t c) { return c >= 0x0E00 && c <= 0x0E7F; }
// Without a dictionary, Thai breaks only where a syllable may start: before a consonant or a leading
// vowel, never right after a leading vowel (it is written before the consonant it follows in speech).
bool ThaiBreakBetween(uint32_t before, uint32_t after) {
    if (ThaiLeadingVowel(before)) return false;
    return ThaiConsonant(after) || ThaiLeadingVowel(after);
}
// Closing punctuation stays on the line of what it closes.
bool NoBreakBefore(uint32_t c) {
    // 0x30FC, the long vowel mark, is here because it lengthens the kana before it.
    static const char32_t kClosing[] = {',', '.', '!', '?', ':', ';', ')', ']', '}', '%', 0x3001, 0x3002, 0xFF0C,
                                        0xFF0E, 0xFF01, 0xFF1F, 0xFF09, 0x300D, 0x300F, 0x30FC, 0x060C, 0x061F};
    return std::find(std::begin(kClosing), std::end(kClosing), static_cast<char32_t>(c)) != std::end(kClosing);
}

// A stretch of characters shaped in one call. A paragraph's runs are in text order and cover it
// without gaps; an odd level means right to left.
struct Run {
    size_t begin = 0, end = 0;  // paragraph indices
    int font = -1;
    hb_script_t script = HB_SCRIPT_COMMON;
    int level = 0;
    bool sprite = false;
    float size = 0;
    bool bold = false, italic = false;
};

// Characters of these scripts join the run beside them instead of splitting it, as spaces and
// punctuation do.
bool Neutral(hb_script_t s) { return s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN; }

// The per-character vectors all have the length of cps, and stay empty for a paragraph without
// characters.
struct Paragraph {
    size_t first = 0;  // index of its first character in the text
    std::vector<uint32_t> cps;
    std::vector<int> levels;
    std::vector<Run> runs;
    std::vector<float> advance;  // per character at fit scale 1; 0 inside a cluster
    std::vector<bool> clusterStart;
    float emptySize = 0;  // the line's size when the paragraph is empty
};

// The range [begin, end) in the paragraph still holds the trailing spaces, while width leaves them
// out.
struct Line {
    size_t paragraph = 0, begin = 0, end = 0;
    float width = 0;                 // at fit scale 1
    float ascent = 0, descent = 0;   // the deepest of its fonts at their sizes, at fit scale 1
    float height() const { return ascent + descent; }
};
constexpr float kSpriteAscent = 0.8f, kSpriteDescent = 0.25f;

}  // namespace

// Owns one HarfBuzz buffer that all runs of a Compute call share, so the arrays Shape hands out
// are good only until its next call. It sits outside the unnamed namespace because TextLayouter
// names it as a friend, which lets it raise shapedRuns_.
struct Shaper {
    TextLayouter& owner;
    FontCollection& fonts;
    hb_buffer_t* buffer = hb_buffer_create();
    ~Shaper() { hb_buffer_destroy(buffer); }

    // Shapes [begin, end) of the paragraph with its neighbours as context; glyphs in visual order.
    unsigned Shape(const Paragraph& p, const Run& run, size_t begin, size_t end, hb_glyph_info_t** infos,
                   hb_glyph_position_t** positions) {
        ++owner.shapedRuns_;
        hb_buffer_clear_contents(buffer);
        // Passing the whole paragraph with an offset gives HarfBuzz the text on both sides, so
        // Arabic letters keep their joined forms at a cut. It also makes the cluster values
        // paragraph indices, which the callers rely on.
        hb_buffer_add_utf32(buffer, p.cps.data(), static_cast<int>(p.cps.size()), static_cast<unsigned>(begin),
                            static_cast<int>(end - begin));
        hb_buffer_set_direction(buffer, (run.level & 1) ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
        if (!Neutral(run.script)) hb_buffer_set_script(buffer, run.script);
        // Fills in only what is still unset, such as the language or the script of a run of
        // neutral characters.
        hb_buffer_guess_segment_properties(buffer);
        hb_font_t* font = fonts.HbFont(run.font);
        // The output pointers stay untouched here, so a caller must go by the count before reading
        // them.
        if (!font) return 0;
        hb_shape(font, buffer, nullptr, 0);
        unsigned count = 0;
        *infos = hb_buffer_get_glyph_infos(buffer, &count);
        *positions = hb_buffer_get_glyph_positions(buffer, &count);
        return count;
    }
};

// Works in scale 1 units until the fit is known: the advances are measured once, and each trial
// scale only wraps and sums them again. Glyph positions come last, from the chosen lines.
TextLayout TextLayouter::Compute(const std::vector<TextCharacter>& characters, const TextLayoutParams& params) {
    TextLayout out;
    Shaper shaper{*this, fonts_};
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();

    // Paragraphs at the line breaks of the text.
    std::vector<Paragraph> paragraphs(1);
    float lastSize = characters.empty() ? 0 : characters.front().size;
    for (size_t i = 0; i < characters.size(); ++i) {
        const TextCharacter& c = characters[i];
        if (c.isNewLine()) {
            paragraphs.back().emptySize = c.size;
            // Skips the line break itself, which belongs to no paragraph. A text ending in one
            // therefore gets a last, empty paragraph.
            paragraphs.emplace_back().first = i + 1;
            continue;
        }
        // Exactly one code point goes in per character, even for sprites and bad bytes; otherwise
        // p.first + i would point at the wrong character.
        uint32_t cp = c.isSprite() ? kObject : DecodeUtf8(c.glyph);
        if (cp == '\t') cp = ' ';
        else if (cp < 0x20 || cp == 0x7F) cp = 0x200B;  // stray controls (a "\r" from a table) take no room
        paragraphs.back().cps.push_back(cp);
        lastSize = c.size;
    }
    // The last paragraph has no line break to take a size from, so it uses that of the last
    // character before it that was not a break.
    if (paragraphs.back().cps.empty()) paragraphs.back().emptySize = lastSize;
    if (fonts_.empty()) return out;

    float biggest = 0;
    for (auto& p : paragraphs) {
        size_t n = p.cps.size();
        if (n == 0) continue;
        std::vector<FriBidiCharType> types(n);
        std::vector<FriBidiBracketType> brackets(n);
        std::vector<FriBidiLevel> levels(n);
        fribidi_get_bidi_types(p.cps.data(), static_cast<FriBidiStrIndex>(n), types.data());
        fribidi_get_bracket_types(p.cps.data(), static_cast<FriBidiStrIndex>(n), types.data(), brackets.data());
        // Leaves the direction to the text: FriBidi takes it from the first strongly directional
        // character. If the call fails, everything is laid out left to right at level 0.
        FriBidiParType base = FRIBIDI_PAR_ON;
        if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), static_cast<FriBidiStrIndex>(n), &base,
                                                 levels.data()))
            std::fill(levels.begin(), levels.end(), FriBidiLevel{0});
        p.levels.assign(levels.begin(), levels.end());

        // Runs of one font, script, direction and style.
        for (size_t i = 0; i < n; ++i) {
            const TextCharacter& c = characters[p.first + i];
            bool sprite = c.isSprite();
            hb_script_t script = hb_unicode_script(unicode, p.cps[i]);
            Run* cur = p.runs.empty() ? nullptr : &p.runs.back();
            // A sprite never shares a run, and a change of size, weight, slant or level starts a
            // new one. Scripts clash only when both are real ones.
            bool sameStyle = cur && !cur->sprite && !sprite && cur->level == p.levels[i] && cur->size == c.size &&
                             cur->bold == c.bold && cur->italic == c.italic &&
                             (Neutral(script) || Neutral(cur->script) || script == cur->script);
            // Offering the current run's font first keeps spaces and digits in it when it has
            // them, instead of splitting the run.
            int font = sprite ? -1 : fonts_.FontFor(p.cps[i], sameStyle ? cur->font : -1);
            if (sameStyle && font == cur->font) {
                // A run that opened with neutral characters takes the first real script it meets:
                // in "(abc" the bracket starts it as common and the "a" makes it Latin.
                if (Neutral(cur->script) && !Neutral(script)) cur->script = script;
                cur->end = i + 1;
                continue;
            }
            Run run;
            run.begin = i;
            run.end = i + 1;
            run.font = font;
            run.script = script;
            run.level = p.levels[i];
            run.sprite = sprite;
            run.size = c.size;
            run.bold = c.bold;
            run.italic = c.italic;
            p.runs.push_back(run);
        }

        // Advances per character, for breaking lines and fitting.
        p.advance.assign(n, 0);
        p.clusterStart.assign(n, false);
        for (const Run& run : p.runs) {
            biggest = std::max(biggest, run.size);
            if (run.sprite) {
                for (size_t i = run.begin; i < run.end; ++i) {
                    p.advance[i] = run.size;
                    p.clusterStart[i] = true;
                }
                continue;
            }
            hb_glyph_info_t* infos = nullptr;
            hb_glyph_position_t* positions = nullptr;
            unsigned count = shaper.Shape(p, run, run.begin, run.end, &infos, &positions);
            float scale = run.size / static_cast<float>(fonts_.UnitsPerEm(run.font));
            for (unsigned g = 0; g < count; ++g) {
                size_t cl = std::min<size_t>(infos[g].cluster, n - 1);
                // All glyphs of a cluster add to its first character and the others stay at 0, so
                // a letter and its accent measure as one. At size 20 with 1000 units per em, an
                // advance of 500 adds 10, or 10.8 in bold.
                p.advance[cl] += static_cast<float>(positions[g].x_advance) * scale + (run.bold ? run.size * kBoldExtra : 0);
                p.clusterStart[cl] = true;
            }
        }
    }

    // Lines at a fit scale: greedy, at the last break opportunity before the rect's edge. A word wider than
    // the rect stays whole (best-fit shrinks the text until it fits) unless splitWords: the last resort
    // when even the smallest size overflows.
    auto wrap = [&](float fit, std::vector<Line>& lines, bool splitWords = false) {
        lines.clear();
        bool cutWord = false;
        // The limit is scaled instead of every advance: a rect 200 wide at fit 0.5 holds 400 units
        // of unscaled text. The small extra absorbs rounding, and 0 turns wrapping off.
        float limit = params.width > 0 ? params.width / fit + 1e-3f : 0;
        for (size_t pi = 0; pi < paragraphs.size(); ++pi) {
            const Paragraph& p = paragraphs[pi];
            size_t n = p.cps.size();
            // Records [b, e) as a line. Trailing spaces do not count towards its width, but every
            // run the range touches counts towards its height.
            auto close = [&](size_t b, size_t e) {
                Line line{pi, b, e, 0, 0, 0};
                size_t visibleEnd = e;
                while (visibleEnd > b && IsSpace(p.cps[visibleEnd - 1])) --visibleEnd;
                for (size_t i = b; i < visibleEnd; ++i) line.width += p.advance[i];
                for (const Run& run : p.runs) {
                    if (run.end <= b || run.begin >= e) continue;
                    line.ascent = std::max(line.ascent, run.size * (run.sprite ? kSpriteAscent : fonts_.Ascent(run.font)));
                    line.descent = std::max(line.descent, run.size * (run.sprite ? kSpriteDescent : fonts_.Descent(run.font)));
                }
                // No run touches an empty line, so its height comes from font 0 at the paragraph's
                // stored size.
                if (e == b) {
                    line.ascent = p.emptySize * fonts_.Ascent(0);
                    line.descent = p.emptySize * fonts_.Descent(0);
                }
                lines.push_back(line);
            };
            if (n == 0) {
                close(0, 0);
                continue;
            }
            size_t start = 0, lastBreak = 0;
            float width = 0;
            for (size_t i = 0; i < n;) {
                uint32_t c = p.cps[i];
                uint32_t prev = i > 0 ? p.cps[i - 1] : 0;
                // After a space a break is fine. Between two Thai characters the syllable rule
                // decides; where Thai meets another script, only a leading vowel before the gap
                // forbids it. Elsewhere one side must be of a script that breaks anywhere.
                bool opportunity = IsSpace(prev) ||
                                   (IsThai(c) || IsThai(prev) ? IsThai(c) && IsThai(prev) ? ThaiBreakBetween(prev, c)
                                                                                          : !ThaiLeadingVowel(prev)
                                                              : BreaksAnywhere(c) || BreaksAnywhere(prev));
                // There is no break before a space, so spaces hang at the end of the line they
                // follow.
                if (i > start && p.clusterStart[i] && !NoBreakBefore(c) && !IsSpace(c) && opportunity) lastBreak = i;
                // With a limit of 50 and advances of 10, "abc defg" overflows at "e" (50 + 10);
                // the last break is before "d", so the line closes as "abc " with a width of 30.
                if (limit > 0 && i > start && !IsSpace(c) && width + p.advance[i] > limit) {
                    // Without a break and without splitWords, end stays at start and the word runs
                    // on past the limit; the line then closes at the next opportunity.
                    size_t end = lastBreak > start ? lastBreak : splitWords ? i : start;
                    while (end > start && !p.clusterStart[end]) --end;
                    // A line must take at least one character, or the scan would return to the
                    // same place forever.
                    if (end > start) {
                        cutWord = cutWord || lastBreak <= start;
                        close(start, end);
                        // Goes back to the break, so the characters already read past it are
                        // measured again on the new line.
                        start = lastBreak = i = end;
                        width = 0;
                        continue;
                    }
                }
                width += p.advance[i];
                ++i;
            }
            close(start, n);
        }
        return cutWord;
    };
    // Scales the lines' sums and checks them against the rect; a side of 0 or less sets no limit.
    // A word left whole but too wide shows up here as a width beyond the rect.
    auto measure = [&](float fit, const std::vector<Line>& lines, float& width, float& height) {
        width = height = 0;
        for (const Line& l : lines) {
            width = std::max(width, l.width * fit);
            height += l.height() * fit;
        }
        return (params.width <= 0 || width <= params.width + 1e-3f) && (params.height <= 0 || height <= params.height + 1e-3f);
    };

    std::vector<Line> lines;
    float fit = 1, width = 0, height = 0;
    const bool cutWord = wrap(fit, lines);
    bool fits = measure(fit, lines, width, height);
    if ((!fits || cutWord) && params.bestFit && biggest > 0) {
        // Capped at 1, so text is never enlarged. The smallest size applies to the biggest run: 6
        // against 24 gives 0.25, and a run of 12 beside it may go down to 3.
        float lo = std::min(1.0f, params.minSize / biggest), hi = 1;
        std::vector<Line> trial;
        const bool cutAtLeast = wrap(lo, trial);
        float w = 0, h = 0;
        const bool fitsAtLeast = measure(lo, trial, w, h);
        // A word cut in two reads worse than a smaller size: words stay whole where a size down to the
        // smallest allowed can keep them so.
        const bool whole = fitsAtLeast && !cutAtLeast;
        if (fitsAtLeast && (whole || !fits)) {
            // The biggest scale that fits, to a hundredth of the size.
            lines = trial, fit = lo, width = w, height = h, fits = true;
            // Halves the range with lo at a scale that fits and hi as the upper bound, wrapping
            // anew each time because line breaks move with the scale. From 0.25 to 1 it takes
            // seven steps to get within 0.01.
            for (int step = 0; step < 12 && hi - lo > 0.01f; ++step) {
                float mid = (lo + hi) * 0.5f;
                const bool cut = wrap(mid, trial);
                if (measure(mid, trial, w, h) && !(whole && cut)) lines = trial, fit = lo = mid, width = w, height = h;
                else hi = mid;
            }
        } else {
            // Even the smallest scale overflows with words whole, so they are cut there. The
            // second measure decides what is reported, as the text may still be too tall.
            wrap(lo, trial, true);
            fits = measure(lo, trial, w, h);
            lines = trial, fit = lo, width = w, height = h;
        }
    } else if (!fits) {
        // No shrinking: break the words that cannot stay whole.
        wrap(fit, lines, true);
        fits = measure(fit, lines, width, height);
    }
    out.fitScale = fit;
    out.width = width;
    out.height = height;
    out.lines = static_cast<int>(lines.size());
    out.fits = fits;

    // Each line's runs cut to it, reordered for display, shaped with their context and placed.
    float top = params.height * 0.5f + height * 0.5f;
    struct Slice {
        const Run* run;
        size_t begin, end;
    };
    std::vector<Slice> slices;
    for (const Line& line : lines) {
        const Paragraph& p = paragraphs[line.paragraph];
        // The block of lines is centred vertically in the rect, with y up: 40 high in a rect of
        // 100, it starts at 70 and ends at 30. Each baseline lies one ascent below its line's top.
        float baseline = top - line.ascent * fit;
        float lineHeight = line.height() * fit;
        float lineTop = top;
        top -= lineHeight;
        // Trimmed before reordering, to match line.width and keep the spaces from shifting the
        // visible text in right-to-left lines.
        size_t end = line.end;
        while (end > line.begin && IsSpace(p.cps[end - 1])) --end;
        slices.clear();
        for (const Run& run : p.runs) {
            size_t b = std::max(run.begin, line.begin), e = std::min(run.end, end);
            if (b < e) slices.push_back({&run, b, e});
        }
        int maxLevel = 0, minOdd = 1000;
        for (auto& s : slices) {
            maxLevel = std::max(maxLevel, s.run->level);
            if (s.run->level & 1) minOdd = std::min(minOdd, s.run->level);
        }
        // From the highest level down to the lowest odd one, each stretch at that level or above
        // is reversed. Slices A, B, C at levels 1, 2, 1 become C, B, A. Only whole slices move,
        // since HarfBuzz already returns the glyphs inside one in visual order.
        for (int level = maxLevel; level >= minOdd && level > 0; --level)
            for (size_t i = 0; i < slices.size();) {
                if (slices[i].run->level < level) {
                    ++i;
                    continue;
                }
                size_t j = i;
                while (j < slices.size() && slices[j].run->level >= level) ++j;
                std::reverse(slices.begin() + static_cast<ptrdiff_t>(i), slices.begin() + static_cast<ptrdiff_t>(j));
                i = j;
            }

        // Alignment is where the layout put the rect's text, whatever the script: a right-aligned label
        // in a corner stays in that corner in Arabic too.
        TextAlignment align = params.alignment;
        float lineWidth = line.width * fit;
        float x = align == TextAlignment::Left ? 0
                  : align == TextAlignment::Center ? (params.width - lineWidth) * 0.5f
                                                   : params.width - lineWidth;
        for (const Slice& s : slices) {
            float size = s.run->size * fit;
            if (s.run->sprite) {
                for (size_t i = s.begin; i < s.end; ++i) {
                    // Centres the sprite on the line's height instead of standing it on the
                    // baseline.
                    out.sprites.push_back({x, lineTop - lineHeight * 0.5f - size * 0.5f, size,
                                           static_cast<int>(p.first + i)});
                    x += size;
                }
                continue;
            }
            hb_glyph_info_t* infos = nullptr;
            hb_glyph_position_t* positions = nullptr;
            // Shaped again because the line may hold only part of the run, and the buffer no
            // longer has the glyphs from the measuring pass.
            unsigned count = shaper.Shape(p, *s.run, s.begin, s.end, &infos, &positions);
            float scale = size / static_cast<float>(fonts_.UnitsPerEm(s.run->font));
            for (unsigned g = 0; g < count; ++g) {
                PlacedGlyph glyph;
                glyph.font = s.run->font;
                glyph.glyph = infos[g].codepoint;
                glyph.x = x + static_cast<float>(positions[g].x_offset) * scale;
                glyph.y = baseline + static_cast<float>(positions[g].y_offset) * scale;
                glyph.size = size;
                glyph.character = static_cast<int>(p.first + std::min<size_t>(infos[g].cluster, p.cps.size() - 1));
                glyph.bold = s.run->bold;
                glyph.italic = s.run->italic;
                out.glyphs.push_back(glyph);
                // Must add up as in the measuring pass, bold extra included, or the placed line
                // would not match the width it was aligned by. Offsets move a glyph but not the
                // pen.
                x += static_cast<float>(positions[g].x_advance) * scale + (s.run->bold ? size * kBoldExtra : 0);
            }
        }
    }
    return out;
}

// The key must hold everything that changes Compute's result, or two different texts would share a
// layout. The returned reference lasts until BeginFrame or ClearCache drops the entry.
const TextLayout& TextLayouter::Layout(const std::vector<TextCharacter>& characters, const TextLayoutParams& params) {
    key_.clear();
    auto put = [&](const void* data, size_t size) { key_.append(static_cast<const char*>(data), size); };
    put(&params.width, sizeof params.width);
    put(&params.height, sizeof params.height);
    put(&params.alignment, sizeof params.alignment);
    put(&params.minSize, sizeof params.minSize);
    key_.push_back(params.bestFit ? '1' : '0');
    for (const TextCharacter& c : characters) {
        key_ += c.glyph;
        // The zero byte marks where each string ends, so that neighbouring fields cannot run
        // together into the same key.
        key_.push_back('\0');
        key_ += c.sprite;
        key_.push_back('\0');
        put(&c.size, sizeof c.size);
        key_.push_back(static_cast<char>((c.bold ? 1 : 0) | (c.italic ? 2 : 0)));
    }
    auto it = cache_.find(key_);
    if (it == cache_.end()) it = cache_.emplace(key_, Entry{Compute(characters, params), frame_}).first;
    // Set on hits as well, since BeginFrame judges an entry by its last use and not by its
    // creation.
    it->second.usedFrame = frame_;
    return it->second.layout;
}

// Meant to run once per frame, as the ages are counted in calls. It sweeps every 60th call, or on
// each one once 4096 layouts are held.
void TextLayouter::BeginFrame() {
    ++frame_;
    if (frame_ % 60 != 0 && cache_.size() < 4096) return;
    // Texts that change every frame (counters, timers) would otherwise fill the cache.
    uint64_t keep = cache_.size() >= 4096 ? 2 : 300;
    // At frame 600 with a keep of 300, an entry last used at 299 goes and one used at 300 stays. A
    // layout used in the frame just ended survives either limit.
    for (auto it = cache_.begin(); it != cache_.end();)
        it = frame_ - it->second.usedFrame > keep ? cache_.erase(it) : std::next(it);
}

}  // namespace engine
