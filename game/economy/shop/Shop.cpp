#include "game/economy/shop/Shop.h"

#include "engine/di/Container.h"
#include "game/economy/shop/ShopItem.h"

namespace game {

Shop::Shop(engine::di::Container& container) : buyers_(container.ResolveAll<IBuyer>()) {}

void Shop::Buy(ShopItem& item) {
    // The windows hide a bought-out item, but a stale view or a script may still ask: it is refused
    // here, where the money is, so the limit holds whoever asks.
    if (item.BoughtLimitExhausted()) {
        item.OnItemBoughtFailed();
        return;
    }
    const Currency* currency = item.CurrentCurrency();
    if (!currency) return;
    for (IBuyer* buyer : buyers_)
        if (buyer->AcceptCurrency(currency)) {
            buyer->Buy(item);
            return;
        }
}

}  // namespace game
