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

// How long an errand has followed one target, counting only the frames it was asked: while more
// pressing errands hold the builder (paying for floors, riding), its clock stands still.
class ErrandClock {
public:
    void Restart(double now) {
        spent_ = 0;
        lastAsked_ = now;
    }
    // Call on every asking that keeps the same target; returns the seconds spent on it so far.
    double Tick(double now) {
        if (now - lastAsked_ <= kAskedGapSeconds) spent_ += now - lastAsked_;
        lastAsked_ = now;
        return spent_;
    }

private:
    // A longer gap between two askings means other errands had the builder meanwhile.
    static constexpr double kAskedGapSeconds = 0.5;
    double spent_ = 0;
    double lastAsked_ = 0;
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
