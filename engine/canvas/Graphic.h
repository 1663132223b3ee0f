#pragma once

#include "engine/canvas/RectTransform.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Something drawn on a canvas: it has a colour and may take pointer hits.
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // Colour with the alpha of the canvas groups around it.
    Color drawColor() const;

    template <class R>
    static void Reflect(R& r) {
        r.Field("color", &Graphic::color);
        r.Field("raycastTarget", &Graphic::raycastTarget);
    }
};

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
inline constexpr std::array<std::pair<std::string_view, ImageType>, 2> kImageTypeNames{{{"Simple", ImageType::Simple},
                                                                              {"Filled", ImageType::Filled}}};
constexpr std::span<const std::pair<std::string_view, ImageType>> EnumEntries(ImageType) { return kImageTypeNames; }
inline constexpr std::array<std::pair<std::string_view, FillMethod>, 3> kFillMethodNames{
        {{"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical}, {"Radial360", FillMethod::Radial360}}};
constexpr std::span<const std::pair<std::string_view, FillMethod>> EnumEntries(FillMethod) { return kFillMethodNames; }

// A sprite (by name under "Sprites/") or a plain coloured rect, optionally filled partially.
class Image : public Graphic {
public:
    std::string sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;

    void SetFillAmount(float amount) { fillAmount = math::Clamp01(amount); }

    template <class R>
    static void Reflect(R& r) {
        Graphic::Reflect(r);
        r.Field("sprite", &Image::sprite);
        r.Field("type", &Image::type);
        r.Field("fillMethod", &Image::fillMethod);
        r.Field("fillAmount", &Image::fillAmount);
    }
};

enum class TextAlignment { Left, Center, Right };
inline constexpr std::array<std::pair<std::string_view, TextAlignment>, 3> kTextAlignmentNames{
        {{"Left", TextAlignment::Left}, {"Center", TextAlignment::Center}, {"Right", TextAlignment::Right}}};
constexpr std::span<const std::pair<std::string_view, TextAlignment>> EnumEntries(TextAlignment) { return kTextAlignmentNames; }

// One laid-out character of a text: a glyph (one UTF-8 code point) or an inline sprite.
struct TextCharacter {
    std::string glyph;
    std::string sprite;  // set for <sprite name="..."> tags
    Color color;
    float size = 0;
    bool bold = false;
    bool italic = false;
    bool visible = true;
    float alpha = 1;  // per-character alpha, on top of the colour's
    bool isSprite() const { return !sprite.empty(); }
    bool isNewLine() const { return glyph == "\n"; }
};

// Parses the rich-text subset used by content: <b>, <i>, <color=#RRGGBB(AA)> or <color=name>, <size=N>,
// <alpha=#AA>, <br> and <sprite name="..."> (also <sprite="...">). Unknown tags are kept as text.
std::vector<TextCharacter> ParseRichText(std::string_view text, Color baseColor, float baseSize);

class Text : public Graphic {
public:
    float fontSize = 36;
    TextAlignment alignment = TextAlignment::Center;
    bool richText = true;
    // Shrinks the whole text until it fits its rect, never below fontSizeMin: a long translation must
    // not run out of its box.
    bool bestFit = true;
    float fontSizeMin = 10;
    int maxVisibleCharacters = -1;  // -1: all

    const std::string& text() const { return text_; }
    void SetText(std::string value);
    // The characters as laid out from the text, with their per-character alpha.
    const std::vector<TextCharacter>& characters() const;
    int characterCount() const { return static_cast<int>(characters().size()); }
    // The text without markup, sprites as U+FFFC.
    std::string plainText() const;
    void SetCharacterAlpha(int index, float alpha);
    float CharacterAlpha(int index) const;

    template <class R>
    static void Reflect(R& r) {
        Graphic::Reflect(r);
        r.Field("text", &Text::text_);
        r.Field("fontSize", &Text::fontSize);
        r.Field("alignment", &Text::alignment);
        r.Field("richText", &Text::richText);
        r.Field("bestFit", &Text::bestFit);
        r.Field("fontSizeMin", &Text::fontSizeMin);
    }

private:
    std::string text_;
    mutable std::vector<TextCharacter> characters_;
    mutable std::string parsedFrom_;
    mutable Color parsedColor_{};
    mutable float parsedSize_ = -1;
    mutable bool parsed_ = false;
};

}  // namespace engine
