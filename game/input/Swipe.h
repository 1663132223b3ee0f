/*
 * Defines swipe directions as combinable bit flags, a name table for them, and the Swipe value
 * that carries one result and tests it against a mask.
 */
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace game {

enum class SwipeDirection {
    None = 0,
    Up = 2,
    Down = 4,
    Left = 8,
    Right = 16,
    // Diagonals are the OR of their two sides: Up 2 | Left 8 = 10.
    UpLeft = 10,
    UpRight = 18,
    DownLeft = 12,
    DownRight = 20,
};

constexpr std::pair<std::string_view, SwipeDirection> kSwipeDirectionNames[] = {
    {"None", SwipeDirection::None},         {"Up", SwipeDirection::Up},
    {"Down", SwipeDirection::Down},         {"Left", SwipeDirection::Left},
    {"Right", SwipeDirection::Right},       {"UpLeft", SwipeDirection::UpLeft},
    {"UpRight", SwipeDirection::UpRight},   {"DownLeft", SwipeDirection::DownLeft},
    {"DownRight", SwipeDirection::DownRight}};
// The argument only selects the overload by enum type; its value is ignored.
constexpr std::span<const std::pair<std::string_view, SwipeDirection>> EnumEntries(SwipeDirection) {
    return kSwipeDirectionNames;
}

constexpr SwipeDirection operator|(SwipeDirection a, SwipeDirection b) {
    return static_cast<SwipeDirection>(static_cast<int>(a) | static_cast<int>(b));
}

struct Swipe {
    SwipeDirection Direction = SwipeDirection::None;

    // One shared bit is enough, so UpLeft matches Up; None matches nothing.
    bool CheckDirection(SwipeDirection flags) const { return (static_cast<int>(flags) & static_cast<int>(Direction)) != 0; }
    std::string ToString() const {
        for (auto& [name, value] : kSwipeDirectionNames)
            if (value == Direction) return std::string(name);
        // Unnamed combinations print as numbers: Up | Down gives "6".
        return std::to_string(static_cast<int>(Direction));
    }
};

}  // namespace game
