#include "game/economy/shop/Shop.h"

#include "engine/di/Container.h"
#include "game/economy/shop/ShopItem.h"

namespace game {

Shop::Shop(engine::di::Container& container) : buyers_(container.ResolveAll<IBuyer>()) {}

void Shop::Buy(ShopItem& item) {
    const Currency* currency = item.CurrentCurrency();
    if (!currency) return;
    for (IBuyer* buyer : buyers_)
        if (buyer->AcceptCurrency(currency)) {
            buyer->Buy(item);
            return;
        }
}

}  // namespace game
