#pragma once

#include "engine/text/Fonts.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextLayout.h"

#include <string>

namespace engine {

// What a canvas needs to draw texts: the fonts, the cached layouts and the glyph atlas.
struct TextEngine {
    explicit TextEngine(const std::string& primaryFont = {}) : fonts(primaryFont), layouter(fonts) {}
    FontCollection fonts;
    TextLayouter layouter;
    GlyphAtlas atlas;
};

// The layout parameters of a text component in a rect of this size (in the units of its sizes).
TextLayoutParams LayoutParamsOf(const Text& text, float width, float height, float sizeScale);

}  // namespace engine
