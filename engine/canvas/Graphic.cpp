/*
 * Works out the colour of graphics and turns a text string into a list of styled characters.
 * Text::characters is the centre: it parses lazily, through ParseRichText or a plain split into
 * code points, and keeps the result in mutable members until the text, colour or size differs. The
 * other Text queries go through it, so they see an up-to-date list. Per-character alpha lives in
 * that cached list and not in the source text, which is why a re-parse has to carry it over.
 */
#include "engine/canvas/Graphic.h"

#include "engine/canvas/Canvas.h"
#include "engine/core/GameObject.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>

namespace engine {

static const ComponentRegistration<Image> STOREYLINE_UNIQUE_NAME(imageRegistration)("Image");
static const ComponentRegistration<Text> STOREYLINE_UNIQUE_NAME(textRegistration)("Text");

RectTransform* Graphic::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

Color Graphic::drawColor() const {
    // Only alpha is affected by the groups: a colour alpha of 0.8 inside a group alpha of 0.5
    // draws at 0.4.
    Color c = color;
    c.a *= CanvasGroup::Of(gameObject()).alpha;
    return c;
}

namespace {

// Reads the byte length of a UTF-8 code point from its first byte: 0xC3 shifted right by 5 is 0x6,
// so it starts a two-byte sequence. The result is never 0, which keeps the parsing loops moving.
size_t CodePointLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;  // a stray continuation byte stands alone rather than swallowing its neighbours
}

bool ParseHexColor(std::string_view hex, Color& out) {
    if (hex.empty() || hex.front() != '#') return false;
    hex.remove_prefix(1);
    if (hex.size() != 6 && hex.size() != 8) return false;
    // Every digit is checked first because strtol would quietly accept a sign or stop early at a
    // bad character. The cast is needed since isxdigit is undefined for negative char values.
    for (char ch : hex)
        if (!std::isxdigit(static_cast<unsigned char>(ch))) return false;
    auto byte = [&](size_t i) { return std::strtol(std::string(hex.substr(i, 2)).c_str(), nullptr, 16) / 255.0f; };
    // Six digits mean fully opaque: #FF8000 gives red 1, green 128/255 (about 0.5), blue 0 and
    // alpha 1.
    out = {byte(0), byte(2), byte(4), hex.size() == 8 ? byte(6) : 1.0f};
    return true;
}

bool ParseNamedColor(std::string_view name, Color& out) {
    static const std::map<std::string_view, Color> named{
        {"white", {1, 1, 1, 1}},   {"black", {0, 0, 0, 1}},        {"red", {1, 0, 0, 1}},
        {"green", {0, 1, 0, 1}},   {"blue", {0, 0, 1, 1}},         {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.5f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
    };
    auto it = named.find(name);
    if (it == named.end()) return false;
    out = it->second;
    return true;
}

std::string_view Unquote(std::string_view v) {
    // The size check keeps a lone quote character from being taken as both the opening and the
    // closing one.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
    return v;
}

}  // namespace

std::vector<TextCharacter> ParseRichText(std::string_view text, Color baseColor, float baseSize) {
    std::vector<TextCharacter> out;
    // Each stack starts with the base value, and closing tags never pop that last entry. back() is
    // therefore always valid, and a surplus closing tag does nothing.
    std::vector<Color> colors{baseColor};
    std::vector<float> sizes{baseSize};
    std::vector<float> alphas{1};
    // Bold and italic are counters, so nested tags need as many closing tags before the style
    // ends.
    int bold = 0, italic = 0;
    auto push = [&](std::string glyph, std::string sprite) {
        TextCharacter c;
        c.glyph = std::move(glyph);
        c.sprite = std::move(sprite);
        c.color = colors.back();
        // The innermost alpha tag replaces the outer ones, then multiplies the alpha of the
        // current colour.
        c.color.a *= alphas.back();
        c.size = sizes.back();
        c.bold = bold > 0;
        c.italic = italic > 0;
        out.push_back(std::move(c));
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                std::string_view tag = text.substr(i + 1, close - i - 1);
                bool handled = true;
                if (tag == "b") ++bold;
                else if (tag == "/b") bold = bold > 0 ? bold - 1 : 0;
                else if (tag == "i") ++italic;
                else if (tag == "/i") italic = italic > 0 ? italic - 1 : 0;
                else if (tag == "br") push("\n", {});
                else if (tag.starts_with("color=")) {
                    Color c;
                    auto v = Unquote(tag.substr(6));
                    if (ParseHexColor(v, c) || ParseNamedColor(v, c)) colors.push_back(c);
                    else handled = false;
                } else if (tag == "/color") {
                    if (colors.size() > 1) colors.pop_back();
                } else if (tag.starts_with("size=")) {
                    auto v = Unquote(tag.substr(5));
                    char* end = nullptr;
                    std::string s(v);
                    float size = std::strtof(s.c_str(), &end);
                    // A percentage is relative to the size in force at that point: with 36 in
                    // force, 50% gives 18, and another 50% nested in it gives 9.
                    if (end && *end == '%') size = sizes.back() * size / 100;
                    // Input without a number leaves end at the start of the string. Such a tag, or
                    // a size of zero or less, stays in the text as written.
                    if (end == s.c_str() || size <= 0) handled = false;
                    else sizes.push_back(size);
                } else if (tag == "/size") {
                    if (sizes.size() > 1) sizes.pop_back();
                } else if (tag.starts_with("alpha=")) {
                    Color c;
                    auto v = Unquote(tag.substr(6));
                    // The two digits are parsed as the alpha part of an eight-digit colour: #80
                    // becomes #00000080, so 128/255, about 0.5.
                    if (v.size() == 3 && ParseHexColor(std::string("#000000") + std::string(v.substr(1)), c)) alphas.push_back(c.a);
                    else handled = false;
                } else if (tag == "/alpha") {
                    if (alphas.size() > 1) alphas.pop_back();
                } else if (tag.starts_with("sprite")) {
                    std::string_view rest = tag.substr(6);
                    size_t at = rest.find("name=");
                    std::string_view name;
                    if (at != std::string_view::npos) name = rest.substr(at + 5);
                    else if (rest.starts_with("=")) name = rest.substr(1);
                    size_t space = name.find(' ');
                    // An unquoted name ends at the first space, while a quoted one may contain
                    // spaces.
                    if (space != std::string_view::npos && !name.starts_with("\"")) name = name.substr(0, space);
                    name = Unquote(name);
                    if (name.empty()) handled = false;
                    else push({}, std::string(name));
                } else {
                    handled = false;
                }
                // An unhandled tag falls through, and only its '<' is output as a character.
                // Scanning resumes right after it, so in "1 < 2 <b>x</b>" the first '<' is plain
                // text and the bold tag still works.
                if (handled) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // The length is capped at what remains, so a sequence cut off at the end of the text is
        // not read past it.
        size_t len = std::min(CodePointLength(static_cast<unsigned char>(text[i])), text.size() - i);
        push(std::string(text.substr(i, len)), {});
        i += len;
    }
    return out;
}

void Text::SetText(std::string value) {
    // Setting the same text again keeps the cache and its per-character alphas. A different text
    // drops them, and new characters start at alpha 1.
    if (value == text_) return;
    text_ = std::move(value);
    parsed_ = false;
}

const std::vector<TextCharacter>& Text::characters() const {
    // The inputs are compared by value because color and fontSize are public and Reflect binds
    // text_ directly, so they can change without going through SetText.
    if (!parsed_ || parsedFrom_ != text_ || !(parsedColor_ == color) || parsedSize_ != fontSize) {
        // Alphas set per character survive a re-parse of the same text (a colour change, say).
        std::vector<float> alphas;
        if (parsed_ && parsedFrom_ == text_)
            for (auto& c : characters_) alphas.push_back(c.alpha);
        if (richText) {
            characters_ = ParseRichText(text_, color, fontSize);
        } else {
            characters_.clear();
            for (size_t i = 0; i < text_.size();) {
                size_t len = std::min(CodePointLength(static_cast<unsigned char>(text_[i])), text_.size() - i);
                TextCharacter c;
                c.glyph = text_.substr(i, len);
                c.color = color;
                c.size = fontSize;
                characters_.push_back(std::move(c));
                i += len;
            }
        }
        for (size_t i = 0; i < alphas.size() && i < characters_.size(); ++i) characters_[i].alpha = alphas[i];
        parsedFrom_ = text_;
        parsedColor_ = color;
        parsedSize_ = fontSize;
        parsed_ = true;
    }
    // Visibility is refreshed on every call, outside the cache check, so changing
    // maxVisibleCharacters needs no re-parse. A limit of 3 shows indices 0 to 2, and sprites and
    // line breaks count as one each.
    for (size_t i = 0; i < characters_.size(); ++i)
        characters_[i].visible = maxVisibleCharacters < 0 || static_cast<int>(i) < maxVisibleCharacters;
    return characters_;
}

std::string Text::plainText() const {
    std::string out;
    // Characters hidden by maxVisibleCharacters are included as well.
    for (auto& c : characters()) out += c.isSprite() ? std::string("\xEF\xBF\xBC") : c.glyph;
    return out;
}

void Text::SetCharacterAlpha(int index, float alpha) {
    // Brings the cache up to date first, so that the index is checked against the current text and
    // the alpha is not lost to a pending parse.
    characters();
    if (index < 0 || index >= static_cast<int>(characters_.size())) return;
    characters_[index].alpha = math::Clamp01(alpha);
}

float Text::CharacterAlpha(int index) const {
    auto& cs = characters();
    if (index < 0 || index >= static_cast<int>(cs.size())) return 0;
    return cs[index].alpha;
}

}  // namespace engine
