#pragma once

#include "game/foundation/levels/LevelSignals.h"

namespace game {

class LShopItem;
class ShopItem;
class ShopItemsOffer;

struct ShowItemOffer {
    ShopItemsOffer* Offer = nullptr;
    bool Forced = false;
};
// An item could not be paid; AdditionalItem is the smallest pack that covers the shortfall.
struct NotEnoughCurrencyForItem {
    ShopItem* MainItem = nullptr;
    ShopItem* AdditionalItem = nullptr;
};
struct ShopWindowOpened {};
struct OfferWindowOpened {
    ShopItemsOffer* Offer = nullptr;
    bool Forced = false;
};
struct ShopItemBoughtSucceeded {
    LShopItem* ShopItem = nullptr;
};
struct OfferItemBoughtSucceeded {
    LShopItem* ShopItem = nullptr;
    bool Forced = false;
};
struct NotEnoughGems {};

}  // namespace game
