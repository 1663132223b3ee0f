#pragma once

namespace game {

class BuyingZone;

// A buying zone was paid in full.
struct BuyCompleted {
    game::BuyingZone* BuyingZone = nullptr;
};

}  // namespace game
