#pragma once

namespace game {

class Currency;
class ShopItem;

// Pays for items in one currency.
class IBuyer {
public:
    virtual ~IBuyer() = default;
    virtual void Buy(ShopItem& item) = 0;
    virtual bool CanBuy(const ShopItem& item) const = 0;
    virtual bool AcceptCurrency(const Currency* currency) const = 0;
};

}  // namespace game
