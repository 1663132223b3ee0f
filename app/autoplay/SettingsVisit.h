#pragma once

#include "engine/core/Math.h"

#include <functional>
#include <optional>

namespace engine {
class World;
}

namespace storeyline {

// Once a run, as a curious player would: on the home screen, taps the settings button, looks at the
// settings window and taps its close button, then lets the home screen be tapped away.
class SettingsVisit {
public:
    using Tap = std::function<void(engine::Vector2)>;
    // True while the visit has something to do this frame (it tapped, or waits for a window).
    bool Step(engine::World& world, const Tap& tap);
    bool done() const { return done_; }

private:
    bool opened_ = false;
    bool done_ = false;
    long tappedAt_ = -1;
};

}  // namespace storeyline
