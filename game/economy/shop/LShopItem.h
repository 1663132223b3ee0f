#pragma once

#include "game/economy/shop/ShopItem.h"

#include <string>

namespace game {

// The game's items: a name for the windows and the kind they are shown as.
class LShopItem : public ShopItem {
public:
    std::string Name;
    virtual std::string Type() const = 0;

    template <class R>
    static void Reflect(R& r) {
        ShopItem::Reflect(r);
        r.Field("Name", &LShopItem::Name);
    }

protected:
    void BoughtFailed() override {}
};

// The current pricing's price as a whole number of currency units (truncated); 0 without a pricing.
int TruncatedPrice(const ShopItem& item);

}  // namespace game
