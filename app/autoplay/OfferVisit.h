#pragma once

#include "engine/core/Math.h"

#include <functional>

namespace engine {
class World;
}

namespace storeyline {

// Once a run, as a curious player would: when the heads-up display shows a shop offer's button, taps
// it, looks at the offer and turns it down. Any offer pop-up the game pushes is turned down too, so
// the builder is never left behind one.
class OfferVisit {
public:
    using Tap = std::function<void(engine::Vector2)>;
    // True while the visit has something to do this frame (it tapped, or waits for the pop-up). An
    // offer button is tapped only when curious.
    bool Step(engine::World& world, const Tap& tap, bool curious = true);
    bool done() const { return done_; }

private:
    bool done_ = false;
    long tappedAt_ = -1;
};

}  // namespace storeyline
