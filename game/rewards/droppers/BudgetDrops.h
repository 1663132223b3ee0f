#pragma once

#include "game/foundation/tools/EnumerableExtensions.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace game {

// Which pieces of a budget dropper pay: count of them, drawn at random, count clamped to what there is.
template <class T>
std::vector<T> ChoosePaying(const std::vector<T>& pieces, int32_t count) {
    std::vector<T> shuffled = EnumerableExtensions::Shuffle(pieces);
    shuffled.resize(static_cast<size_t>(std::clamp<int32_t>(count, 0, static_cast<int32_t>(shuffled.size()))));
    return shuffled;
}

}  // namespace game
