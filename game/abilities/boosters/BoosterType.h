#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

namespace game {

// The kinds of timed booster a unit can carry. Stored by name in templates.
enum class BoosterType : int32_t {
    None = 0,
    Building = 1,
};

inline constexpr std::array<std::pair<std::string_view, BoosterType>, 2> kBoosterTypeNames{{
    {"None", BoosterType::None},
    {"Building", BoosterType::Building},
}};
constexpr std::span<const std::pair<std::string_view, BoosterType>> EnumEntries(BoosterType) {
    return kBoosterTypeNames;
}

}  // namespace game
