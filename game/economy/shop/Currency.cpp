/*
 * Builds price labels with no space between name and number.
 */
#include "game/economy/shop/Currency.h"

#include "game/economy/shop/ShopItem.h"

#include <fmt/format.h>

namespace game {

std::string PriceText(float price) { return fmt::format("{}", price); }

std::string Currency::GetPriceTextFor(const ShopItem& item) const {
    const Pricing* pricing = item.CurrentPricing();
    // An item without current pricing shows the name alone.
    return Name + (pricing ? PriceText(pricing->Price) : std::string());
}

}  // namespace game
