/*
 * Declares the owner of the loaded shop items, which hands out plain pointers to them.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine::di {
class Container;
}

namespace game {

class Currency;
class ShopAssets;
class ShopItem;

// Every item under "Shop/Items" by Id.
class ShopItemsStorage {
public:
    explicit ShopItemsStorage(ShopAssets& assets);
    explicit ShopItemsStorage(engine::di::Container& container);

    // Callers of ItemFor and ItemsFor hold pointers into these entries, so erasing one can leave
    // them dangling.
    std::map<std::string, std::shared_ptr<ShopItem>> ShopItems;

    ShopItem* ItemFor(const std::string& id) const;
    std::vector<ShopItem*> ItemsFor(const Currency* currency) const;
};

}  // namespace game
