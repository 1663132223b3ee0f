#pragma once

#include "game/economy/boosters/PermanentBoostersSettings.h"

#include <vector>

namespace game {

class IPermanentBoostersAccessibilityChecker {
public:
    virtual ~IPermanentBoostersAccessibilityChecker() = default;
    // The offers whose activity the current level area has, in the given order.
    virtual std::vector<PermanentBoosterValue> RemoveInaccessible(const std::vector<PermanentBoosterValue>& values) = 0;
};

// A money booster is offered only where its activity runs: golf money needs an active golf track,
// parking money an active charger, garbage money an active garbage stack. No level area has a golf,
// parking or garbage zone yet, so those three are never offered; every other kind always is.
class PermanentBoostersAccessibilityChecker : public IPermanentBoostersAccessibilityChecker {
public:
    std::vector<PermanentBoosterValue> RemoveInaccessible(const std::vector<PermanentBoosterValue>& values) override;
    static bool CheckAccessibility(PermanentBoosterType type);
};

}  // namespace game
