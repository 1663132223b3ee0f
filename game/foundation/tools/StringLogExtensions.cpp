/*
 * Wraps text in a color tag with two hexadecimal digits each for red, green and blue, leaving
 * alpha out.
 */
#include "game/foundation/tools/StringLogExtensions.h"

#include "game/foundation/tools/TextFormat.h"

#include <cstdint>

namespace game {

namespace {
// The channel times 255, truncated, low 8 bits.
uint8_t Channel(float c) { return static_cast<uint8_t>(static_cast<int>(c * 255.0f) & 0xFF); }
}  // namespace

std::string StringLogExtensions::ToColor(std::string_view text, const engine::Color& color) {
    // Color (1, 0.5, 0) gives FF7F00, as 127.5 truncates to 127.
    return Format("<color=#{0:X2}{1:X2}{2:X2}>{3}</color>", Channel(color.r), Channel(color.g), Channel(color.b),
                  text);
}

}  // namespace game
