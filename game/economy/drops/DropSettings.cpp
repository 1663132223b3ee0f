/*
 * Rolls a drop row's worth and chance, finds rows by source, and multiplies amounts; the row
 * DropFor returns points into Drops, so changing that vector can invalidate it.
 */
#include "game/economy/drops/DropSettings.h"

#include "engine/core/Random.h"

#include <algorithm>
#include <limits>

namespace game {

int32_t Drop::Count() const { return engine::Random::Range(count.x, count.y); }

bool Drop::Dropped() const { return engine::Random::Chance(dropChance); }

const Drop* DropSettings::DropFor(EDropSource source) const {
    for (const auto& row : Drops)
        if (row.Source == source) return &row;
    return nullptr;
}

int32_t SaturatingMultiply(int32_t a, int32_t b) {
    // Widened before multiplying: 100000 x 100000 is 10000000000, held at 2147483647.
    const int64_t product = static_cast<int64_t>(a) * b;
    return static_cast<int32_t>(
        std::clamp<int64_t>(product, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace game
