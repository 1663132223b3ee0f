#include "game/economy/shop/GemsCurrencyBuyer.h"

namespace game {

GemsCurrencyBuyer::GemsCurrencyBuyer(engine::di::Container& container)
    : Buyer(container), wallet_(container.Resolve<IInGameCurrencyWallet<GemsCurrency>>()) {}

bool GemsCurrencyBuyer::CanBuy(const ShopItem& item) const { return wallet_.Balance() >= TruncatedPrice(item); }

void GemsCurrencyBuyer::Buy(ShopItem& item) {
    // Read before the purchase: the purchase may use up the pricing that sets it.
    int price = TruncatedPrice(item);
    if (CanBuy(item)) {
        OnItemBoughtSucceeded(item);
        wallet_.Take(price);
        return;
    }
    signalBus.Fire(NotEnoughGems{});
    OnItemBoughtFailed(item);
    if (const GemsCurrency* gems = wallet_.Currency()) gems->OnCurrencyNotEnough(item);
}

}  // namespace game
