#pragma once

#include "game/economy/shop/Currency.h"

namespace game {

class LCurrency : public Currency {};

// A watched rewarded advert: shown as its name alone.
class AdCurrency : public LCurrency {
public:
    std::string GetPriceTextFor(const ShopItem&) const override { return Name; }
};

class FreeCurrency : public LCurrency {
public:
    std::string GetPriceTextFor(const ShopItem&) const override { return Name; }
};

}  // namespace game
