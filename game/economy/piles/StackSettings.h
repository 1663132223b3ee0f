#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <vector>

namespace game {

// A grid of places: vertical layers (blocks) of rows by columns, each step a fixed offset along the world
// axes, so a turned parent does not turn the grid.
struct StackSettings {
    int32_t blocks = 1;
    float blocksOffset = 0;
    int32_t rows = 1;
    float rowOffset = 0;
    int32_t columns = 1;
    float columnOffset = 0;

    template <class R>
    static void Reflect(R& r) {
        r.Field("blocks", &StackSettings::blocks);
        r.Field("blocksOffset", &StackSettings::blocksOffset);
        r.Field("rows", &StackSettings::rows);
        r.Field("rowOffset", &StackSettings::rowOffset);
        r.Field("columns", &StackSettings::columns);
        r.Field("columnOffset", &StackSettings::columnOffset);
    }

    // The offset of every place from the grid's origin: blocks outermost, columns innermost. A negative
    // count is read as none.
    std::vector<engine::Vector3> Offsets() const;
};

}  // namespace game
