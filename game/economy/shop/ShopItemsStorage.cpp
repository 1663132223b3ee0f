/*
 * Loads the shop items once, at construction, and answers lookups by Id or by currency from that
 * map.
 */
#include "game/economy/shop/ShopItemsStorage.h"

#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "game/economy/shop/ResourcesSearcher.h"
#include "game/economy/shop/ShopItem.h"
#include "game/economy/shop/ShopPath.h"

namespace game {

ShopItemsStorage::ShopItemsStorage(ShopAssets& assets) {
    for (auto& item : ResourcesSearcher<ShopItem>(assets, ShopPath::Items).Find())
        if (!ShopItems.emplace(item->Id(), item).second)
            engine::Log::Error("Shop items: two items have the Id \"{}\"; the first one is kept", item->Id());
}

ShopItemsStorage::ShopItemsStorage(engine::di::Container& container)
    : ShopItemsStorage(container.Resolve<ShopAssets>()) {}

// Returns null for an unknown Id; the storage keeps ownership of what it returns.
ShopItem* ShopItemsStorage::ItemFor(const std::string& id) const {
    auto it = ShopItems.find(id);
    return it == ShopItems.end() ? nullptr : it->second.get();
}

// The result follows the map, so items come out sorted by Id.
std::vector<ShopItem*> ShopItemsStorage::ItemsFor(const Currency* currency) const {
    std::vector<ShopItem*> out;
    for (auto& [id, item] : ShopItems)
        if (item->AvailableFor(currency)) out.push_back(item.get());
    return out;
}

}  // namespace game
