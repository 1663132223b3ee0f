#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

namespace game {

// How a piece gives way to the shovel; the shovel's animation follows it.
enum class DigType : int32_t { Ground = 0, Tile = 1 };

inline constexpr std::array<std::pair<std::string_view, DigType>, 2> kDigTypeNames{{
    {"Ground", DigType::Ground},
    {"Tile", DigType::Tile},
}};
constexpr std::span<const std::pair<std::string_view, DigType>> EnumEntries(DigType) { return kDigTypeNames; }

}  // namespace game
