/*
 * Copies a text component's settings into layout parameters, scaling its minimum font size but not
 * the rect's size.
 */
#include "engine/text/TextEngine.h"

namespace engine {

TextLayoutParams LayoutParamsOf(const Text& text, float width, float height, float sizeScale) {
    TextLayoutParams p;
    p.width = width;
    p.height = height;
    p.alignment = text.alignment;
    p.bestFit = text.bestFit;
    p.minSize = text.fontSizeMin * sizeScale;
    return p;
}

}  // namespace engine
