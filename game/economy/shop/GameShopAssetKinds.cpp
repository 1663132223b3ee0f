/*
 * Ties the type names found in shop files to C++ classes through static objects, which register
 * themselves before any shop file is read by the running game.
 */
#include "game/economy/shop/CashBoostItem.h"
#include "game/economy/shop/InGameCurrencyItem.h"
#include "game/economy/shop/LCurrency.h"
#include "game/economy/shop/NoAdsItem.h"
#include "game/economy/shop/ShopAssets.h"
#include "game/economy/shop/ShopItemsOffer.h"
#include "game/economy/wallets/CurrencyAssets.h"

namespace game {

// The "$type" names the game's shop files use.
static const ShopAssetKind<Currency, MoneyCurrency> moneyCurrency("MoneyCurrency");
static const ShopAssetKind<Currency, KeysCurrency> keysCurrency("KeysCurrency");
static const ShopAssetKind<Currency, GemsCurrency> gemsCurrency("GemsCurrency");
static const ShopAssetKind<Currency, AdCurrency> adCurrency("AdCurrency");
static const ShopAssetKind<Currency, FreeCurrency> freeCurrency("FreeCurrency");

// The first type argument is the base under which the asset is looked up, the second the class
// that is created.
static const ShopAssetKind<ShopItem, CashItem> cashItem("CashItem");
static const ShopAssetKind<ShopItem, GemsItem> gemsItem("GemsItem");
static const ShopAssetKind<ShopItem, CashBoostItem> cashBoostItem("CashBoostItem");
static const ShopAssetKind<ShopItem, NoAdsItem> noAdsItem("NoAdsItem");
static const ShopAssetKind<ShopItem, NoAdsPremiumItem> noAdsPremiumItem("NoAdsPremiumItem");

// An offer has no separate base, so the same class fills both roles.
static const ShopAssetKind<ShopItemsOffer, ShopItemsOffer> offer("ShopItemsOffer");

}  // namespace game
