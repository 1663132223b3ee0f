#pragma once

#include "engine/core/Math.h"

#include <optional>

namespace engine {
class World;
}

namespace storeyline {

// Where the builder should go: the autoplay walks there, and inside the radius it lets go of the
// stick so the builder stands still (building, paying, waiting for a ride).
struct ErrandTarget {
    engine::Vector3 position{0, 0, 0};
    float arriveRadius = 0.5f;
};

// One thing a player does on a level, seen from outside: each frame the autoplay asks the errands in
// priority order and follows the first that has somewhere to go. An errand only looks at the world;
// the autoplay moves the builder through the pointer alone.
class Errand {
public:
    virtual ~Errand() = default;
    virtual const char* name() const = 0;
    // Nothing when this errand has nothing to do now.
    virtual std::optional<ErrandTarget> Next(engine::World& world, const engine::Vector3& builder) = 0;
};

}  // namespace storeyline
