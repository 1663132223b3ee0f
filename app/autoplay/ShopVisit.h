#pragma once

#include "engine/core/Math.h"

#include <functional>
#include <optional>

namespace engine {
class World;
}

namespace storeyline {

// Once a run, as a player with a few gems would: on the home screen, taps the shop button, buys the
// first item priced in gems the balance covers, taps the confirmation away and closes the shop, then lets
// the home screen be tapped away. The gems come from whoever runs the autoplay (a tester's gift), given
// once just before the shop is opened; a giver that gives nothing (false) calls the visit off.
class ShopVisit {
public:
    using Tap = std::function<void(engine::Vector2)>;
    void SetGift(std::function<bool()> gift) { gift_ = std::move(gift); }
    // True while the visit has something to do this frame (it tapped, or waits for a window).
    bool Step(engine::World& world, const Tap& tap);
    bool done() const { return done_; }

private:
    enum class Stage { OpenShop, Buy, Confirm, CloseShop, Done };
    // Gives up with one error line naming what did not happen.
    bool Fail(const char* what);
    // True while the stage still waits for the window its tap should bring.
    bool Waiting(engine::World& world, const char* what);

    std::function<bool()> gift_;
    Stage stage_ = Stage::OpenShop;
    long tappedAt_ = -1;
    bool done_ = false;
};

}  // namespace storeyline
