#pragma once

#include <string>

namespace game {

// The currencies a wallet can hold; the shop's currency assets carry their texts and icons.
struct MoneyCurrency {
    std::string Name = "Money";
};
struct KeysCurrency {
    std::string Name = "Keys";
};
struct GemsCurrency {
    std::string Name = "Gems";
};

// Fired by buying zones: the money wallet cannot pay the next tick; the player left the zone.
struct NotEnoughMoney {};
struct LeaveMoneyZone {};

}  // namespace game
