/*
 * Holds what each bought item does, and does nothing when the service it needs was not injected.
 */
#include "game/economy/boosters/CashBooster.h"
#include "game/economy/shop/CashBoostItem.h"
#include "game/economy/shop/NoAdsItem.h"
#include "game/ads/AdDisabler.h"

namespace game {

void CashBoostItem::BoughtSucceeded() {
    if (cashBooster) cashBooster->Activate(cashMultiplier, duration);
}

void NoAdsItem::BoughtSucceeded() {
    if (AdDisabler) AdDisabler->RemoveAds();
}

void NoAdsPremiumItem::BoughtSucceeded() {
    // The premium item adds to the plain one: the base step removes ads, the next rewarded ads.
    NoAdsItem::BoughtSucceeded();
    if (AdDisabler) AdDisabler->RemoveRewardedAds();
}

}  // namespace game
