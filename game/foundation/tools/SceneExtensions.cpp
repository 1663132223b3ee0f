#include "game/foundation/tools/SceneExtensions.h"

#include "engine/core/Random.h"

#include <cfenv>
#include <cmath>

namespace game {

engine::Vector3 BoundsExtensions::RandomPointInBounds(const Bounds& bounds) {
    engine::Vector3 lo = bounds.min(), hi = bounds.max();
    return {engine::Random::Range(lo.x, hi.x), engine::Random::Range(lo.y, hi.y), engine::Random::Range(lo.z, hi.z)};
}

engine::Vector3 Vector3Extensions::RandomVector(const engine::Vector3& v, float offset) {
    return {engine::Random::Range(v.x - offset, v.x + offset), engine::Random::Range(v.y - offset, v.y + offset),
            engine::Random::Range(v.z - offset, v.z + offset)};
}

int LayerMaskExtensions::GetIndex(uint32_t mask) {
    if (mask == 0) return -1;
    // nearbyint rounds halves to even in the default rounding mode.
    return static_cast<int>(std::nearbyint(std::log2(static_cast<float>(mask))));
}

void ArrayExtensions::ForEach(std::span<const int> dimensions, const std::function<void(std::span<const int>)>& action) {
    if (dimensions.empty()) return;
    for (int d : dimensions)
        if (d <= 0) return;
    std::vector<int> index(dimensions.size(), 0);
    while (true) {
        action(index);
        size_t axis = 0;
        while (axis < index.size() && ++index[axis] == dimensions[axis]) index[axis++] = 0;
        if (axis == index.size()) return;
    }
}

}  // namespace game
