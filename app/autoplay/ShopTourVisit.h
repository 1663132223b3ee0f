#pragma once

#include "engine/core/Math.h"

#include <functional>

namespace engine {
class World;
}

namespace storeyline {

// The shop tour, as a player follows a pointing finger: on the home screen, waits for the finger on the
// shop button and taps where it points; in the tour's shop, taps where the finger points again (watching
// the video when the item is bought for one). Nothing to do while no tour runs.
class ShopTourVisit {
public:
    using Tap = std::function<void(engine::Vector2)>;
    // Asked (true) before a tap that brings a video; false takes it back when none came.
    void SetWatch(std::function<void(bool)> watch) { watch_ = std::move(watch); }
    // True while the tour has the visit's attention this frame.
    bool Step(engine::World& world, const Tap& tap);

private:
    std::function<void(bool)> watch_;
    long tappedAt_ = -1;
    long waitingSince_ = -1;
    bool video_ = false;
};

}  // namespace storeyline
