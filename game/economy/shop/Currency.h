#pragma once

#include "engine/core/Reflection.h"

#include <string>

namespace game {

class ShopAssets;
class ShopItem;

// What an item's pricing is paid in: a data asset under "Shop/Currencies".
class Currency {
public:
    virtual ~Currency() = default;

    std::string Name;
    std::string Icon;  // sprite path
    std::string Description;

    // The currency's name followed directly by the price of the item's current pricing.
    virtual std::string GetPriceTextFor(const ShopItem& item) const;
    virtual void ResolveReferences(ShopAssets&, engine::LoadContext&) {}

    template <class R>
    static void Reflect(R& r) {
        r.Field("Name", &Currency::Name);
        r.Field("Icon", &Currency::Icon);
        r.Field("Description", &Currency::Description);
    }
};

// A price as the player reads it: 100 gives "100", 2.5 gives "2.5".
std::string PriceText(float price);

}  // namespace game
