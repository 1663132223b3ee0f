#include "game/economy/boosters/PermanentBoostersAccessibilityChecker.h"

namespace game {

std::vector<PermanentBoosterValue> PermanentBoostersAccessibilityChecker::RemoveInaccessible(
    const std::vector<PermanentBoosterValue>& values) {
    std::vector<PermanentBoosterValue> accessible;
    for (const auto& value : values)
        if (CheckAccessibility(value.Type)) accessible.push_back(value);
    return accessible;
}

bool PermanentBoostersAccessibilityChecker::CheckAccessibility(PermanentBoosterType type) {
    switch (type) {
        case PermanentBoosterType::GolfMoney:
        case PermanentBoosterType::ParkingMoney:
        case PermanentBoosterType::GarbageMoney:
            return false;
        default:
            return true;
    }
}

}  // namespace game
