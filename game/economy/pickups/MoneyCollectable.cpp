/*
 * Registers money pick-ups and works out their count: the stored count plus a rounded bonus on the
 * initial value.
 */
#include "game/economy/pickups/MoneyCollectable.h"

#include "engine/core/Reflection.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

static const engine::ComponentRegistration<MoneyCollectable> STOREYLINE_UNIQUE_NAME(registration)("MoneyCollectable");

namespace {
int32_t Saturate(double value) {
    constexpr double lo = std::numeric_limits<int32_t>::min();
    constexpr double hi = std::numeric_limits<int32_t>::max();
    // Tested first because clamp lets NaN through, and converting NaN to an integer is undefined.
    if (std::isnan(value)) return 0;
    return static_cast<int32_t>(std::clamp(value, lo, hi));
}
}  // namespace

PermanentBoosterType MoneyBoosterFor(EDropSource source) { return PermanentBoostersExtensions::BoosterType(source); }

int32_t BoostedMoneyCount(int32_t count, int32_t initialValue, float coefficient) {
    // With count 7, initialValue 10 and coefficient 0.5 the bonus is 5 and the result 12.
    const float bonus = coefficient * static_cast<float>(initialValue);
    // The default rounding mode rounds halves to even: 2.5 gives 2.
    const double rounded = std::isfinite(bonus) ? std::nearbyint(static_cast<double>(bonus)) : bonus;
    // The sum is made in double, so it cannot overflow before Saturate. A NaN bonus counts as
    // none; an infinite one ends at a 32-bit limit.
    return Saturate(static_cast<double>(count) + (std::isnan(rounded) ? 0.0 : rounded));
}

int32_t MoneyCollectable::Count() const {
    const float c = BoostCoefficient ? BoostCoefficient(dropSource) : 0.0f;
    return BoostedMoneyCount(count, initialValue, c);
}

}  // namespace game
