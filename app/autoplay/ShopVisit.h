#pragma once

#include "engine/core/Math.h"

#include <functional>
#include <optional>

namespace engine {
class World;
}
namespace game {
class ShopWindow;
}

namespace storeyline {

// Once a run, as a player saving up for something would: on the home screen, taps the shop button,
// earns gems the ways the shop gives them (the free handful, then videos for gems, each watched to the
// end), buys the first item priced in gems once the balance covers it, taps each confirmation away and
// closes the shop, then lets the home screen be tapped away. When the shop gives no more gems before the
// balance covers anything (a data folder whose gems were taken before) it closes the shop unbought.
class ShopVisit {
public:
    using Tap = std::function<void(engine::Vector2)>;
    // Asked (true) before a tap that brings a video: the next placeholder advert is watched, not skipped;
    // false takes that back when no video came.
    void SetWatch(std::function<void(bool)> watch) { watch_ = std::move(watch); }
    // True while the visit has something to do this frame (it tapped, or waits for a window).
    bool Step(engine::World& world, const Tap& tap);
    bool done() const { return done_; }

private:
    enum class Stage { OpenShop, Choose, AwaitPurchase, Confirm, CloseShop, Done };
    // Gives up with one error line naming what did not happen.
    bool Fail(const char* what);
    // True while the stage still waits for the window its tap should bring.
    bool Waiting(engine::World& world, const char* what);
    bool Choose(engine::World& world, game::ShopWindow& shop, const Tap& tap);

    std::function<void(bool)> watch_;
    bool video_ = false;
    Stage stage_ = Stage::OpenShop;
    long tappedAt_ = -1;
    long choosingSince_ = -1;
    long retryAt_ = -1;
    bool bought_ = false;
    bool done_ = false;
};

}  // namespace storeyline
