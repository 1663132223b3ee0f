/*
 * Reads an item's current price as an int, clamped to the int range.
 */
#include "game/economy/shop/LShopItem.h"

#include <climits>
#include <cmath>

namespace game {

int TruncatedPrice(const ShopItem& item) {
    const Pricing* pricing = item.CurrentPricing();
    // NaN is unequal to itself and gives 0; 4.99 below becomes 4.
    if (!pricing || !(pricing->Price == pricing->Price)) return 0;
    double price = std::trunc(static_cast<double>(pricing->Price));
    if (price >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (price <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(price);
}

}  // namespace game
