#pragma once

#include "game/economy/shop/Buyer.h"
#include "game/economy/shop/LCurrency.h"

namespace game {

// Gives the item away whenever it is asked to.
class FreeCurrencyBuyer : public Buyer<FreeCurrency> {
public:
    using Buyer::Buyer;
    bool CanBuy(const ShopItem&) const override { return true; }
    void Buy(ShopItem& item) override { OnItemBoughtSucceeded(item); }
};

}  // namespace game
