#pragma once

namespace game {

class ShopItem;

// Fired by the buyers after an item's own success or failure handling.
struct ItemBoughtSucceeded {
    ShopItem* Item = nullptr;
};
struct ItemBoughtFailed {
    ShopItem* Item = nullptr;
};

}  // namespace game
