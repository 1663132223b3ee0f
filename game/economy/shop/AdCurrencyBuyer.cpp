/*
 * Starts a rewarded advert as a routine and reports the purchase as succeeded or failed from the
 * advert's result.
 */
#include "game/economy/shop/AdCurrencyBuyer.h"

#include "game/foundation/values/CoroutineProvider.h"
#include "game/ads/IAdvertiser.h"

namespace game {

AdCurrencyBuyer::AdCurrencyBuyer(engine::di::Container& container)
    : Buyer(container),
      advertiser(container.Resolve<IAdvertiser>()),
      routines_(container.Resolve<ICoroutineProvider>()) {}

bool AdCurrencyBuyer::CanBuy(const ShopItem& item) const { return advertiser.HasRewardedVideoAndNotCapped(item.Id()); }

void AdCurrencyBuyer::Buy(ShopItem& item) {
    if (!CanBuy(item)) {
        OnItemBoughtFailed(item);
        return;
    }
    routines_.StartCoroutine(Watch(item));
}

engine::Routine AdCurrencyBuyer::Watch(ShopItem& item) {
    // The routine keeps its own share of the flag, because after the wait the buyer, and with it
    // the member, may be gone.
    auto alive = alive_;
    AdWatchResult result = co_await advertiser.ShowRewardedAd(item.Id());
    if (!*alive) co_return;
    if (ShouldReceivedReward(result))
        OnItemBoughtSucceeded(item);
    else
        OnItemBoughtFailed(item);
}

}  // namespace game
