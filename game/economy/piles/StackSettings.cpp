#include "game/economy/piles/StackSettings.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace game {

std::vector<engine::Vector3> StackSettings::Offsets() const {
    const int b = std::max(blocks, 0), r = std::max(rows, 0), c = std::max(columns, 0);
    std::vector<engine::Vector3> out;
    // A broken asset with huge counts must not exhaust memory: a pile never holds more than this.
    constexpr long long kMostPlaces = 4096;
    if (static_cast<long long>(b) * r * c > kMostPlaces) {
        engine::Log::Error("A grid of {} x {} x {} places is more than {}; it gets none", b, r, c, kMostPlaces);
        return out;
    }
    out.reserve(static_cast<size_t>(b) * r * c);
    for (int block = 0; block < b; ++block)
        for (int row = 0; row < r; ++row)
            for (int column = 0; column < c; ++column)
                out.emplace_back(rowOffset * row, blocksOffset * block, columnOffset * column);
    return out;
}

}  // namespace game
