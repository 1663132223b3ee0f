/*
 * Each named helper passes its text and a constant colour to ToColor, so the markup is built in
 * one place and a new colour needs just one more forwarding line. Colour parts run from 0 to 1,
 * with 1 as the last.
 */
#pragma once

#include "engine/core/Math.h"

#include <string>
#include <string_view>

namespace game {

// Colour markup for log lines: "<color=#RRGGBB>text</color>".
struct StringLogExtensions {
    static std::string ToColor(std::string_view text, const engine::Color& color);
    static std::string ToYellow(std::string_view text) { return ToColor(text, {1, 0.92156863f, 0.015686275f, 1}); }
    static std::string ToCyan(std::string_view text) { return ToColor(text, {0, 1, 1, 1}); }
    static std::string ToMagenta(std::string_view text) { return ToColor(text, {1, 0, 1, 1}); }
    static std::string ToRed(std::string_view text) { return ToColor(text, {1, 0, 0, 1}); }
    static std::string ToGreen(std::string_view text) { return ToColor(text, {0, 1, 0, 1}); }
    static std::string ToBlue(std::string_view text) { return ToColor(text, {0, 0, 1, 1}); }
};

}  // namespace game
