#pragma once

#include <array>
#include <span>
#include <string_view>
#include <utility>

namespace game {

// How far the swimming pool has been built; saved by name.
enum class SwimmingPoolStageType {
    Digging = 0,
    Building = 1,
    Complete = 2,
};
inline constexpr std::array<std::pair<std::string_view, SwimmingPoolStageType>, 3> kSwimmingPoolStageTypeNames{{
    {"Digging", SwimmingPoolStageType::Digging},
    {"Building", SwimmingPoolStageType::Building},
    {"Complete", SwimmingPoolStageType::Complete},
}};
constexpr std::span<const std::pair<std::string_view, SwimmingPoolStageType>> EnumEntries(SwimmingPoolStageType) {
    return kSwimmingPoolStageTypeNames;
}

}  // namespace game
