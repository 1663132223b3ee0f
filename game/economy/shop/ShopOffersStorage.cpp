/*
 * Loads the offers from the derived storage's Path(), so Load cannot run in the base constructor.
 */
#include "game/economy/shop/ShopOffersStorage.h"

#include "game/economy/shop/ResourcesSearcher.h"

namespace game {

void ShopOffersStorage::Load(ShopAssets& assets) { Offers = ResourcesSearcher<ShopItemsOffer>(assets, Path()).Find(); }

}  // namespace game
