#pragma once

#include <array>
#include <span>
#include <string_view>
#include <utility>

namespace game {

// Which end of an elevator level: where a ride stops.
enum class LevelPosition { Bottom = 0, Top = 1 };

inline constexpr std::array<std::pair<std::string_view, LevelPosition>, 2> kLevelPositionNames{
    {{"Bottom", LevelPosition::Bottom}, {"Top", LevelPosition::Top}}};
constexpr std::span<const std::pair<std::string_view, LevelPosition>> EnumEntries(LevelPosition) {
    return kLevelPositionNames;
}

}  // namespace game
