#pragma once

#include "game/economy/shop/IBuyer.h"

#include <vector>

namespace engine::di {
class Container;
}

namespace game {

class ShopItem;

class IShop {
public:
    virtual ~IShop() = default;
    // Buys the item with its current pricing, through the buyer of that pricing's currency.
    virtual void Buy(ShopItem& item) = 0;
};

class Shop : public IShop {
public:
    explicit Shop(std::vector<IBuyer*> buyers) : buyers_(std::move(buyers)) {}
    explicit Shop(engine::di::Container& container);
    void Buy(ShopItem& item) override;

private:
    std::vector<IBuyer*> buyers_;
};

}  // namespace game
