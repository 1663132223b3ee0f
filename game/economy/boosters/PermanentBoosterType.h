#pragma once

#include "game/economy/drops/EDropSource.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>

namespace game {

// What a permanent booster raises. Saved by name, so names never change.
enum class PermanentBoosterType : int32_t {
    None = 0,
    Building = 1,
    GarbageMoney = 2,
    ParkingMoney = 3,
    GolfMoney = 4,
    MoveSpeed = 5,
};

inline constexpr std::array<std::pair<std::string_view, PermanentBoosterType>, 6> kPermanentBoosterTypeNames{{
    {"None", PermanentBoosterType::None},
    {"Building", PermanentBoosterType::Building},
    {"GarbageMoney", PermanentBoosterType::GarbageMoney},
    {"ParkingMoney", PermanentBoosterType::ParkingMoney},
    {"GolfMoney", PermanentBoosterType::GolfMoney},
    {"MoveSpeed", PermanentBoosterType::MoveSpeed},
}};
constexpr std::span<const std::pair<std::string_view, PermanentBoosterType>> EnumEntries(PermanentBoosterType) {
    return kPermanentBoosterTypeNames;
}

namespace PermanentBoostersExtensions {
// The booster that raises the money a drop source pays; None for sources no booster touches.
constexpr PermanentBoosterType BoosterType(EDropSource source) {
    switch (source) {
        case EDropSource::GolfBall:
            return PermanentBoosterType::GolfMoney;
        case EDropSource::ParkingSpace:
            return PermanentBoosterType::ParkingMoney;
        case EDropSource::GarbageBag:
            return PermanentBoosterType::GarbageMoney;
        default:
            return PermanentBoosterType::None;
    }
}
}  // namespace PermanentBoostersExtensions

}  // namespace game
