#pragma once

#include "engine/core/Routine.h"
#include "game/economy/shop/Buyer.h"
#include "game/economy/shop/LCurrency.h"

#include <memory>

namespace game {

class IAdvertiser;
class ICoroutineProvider;

// Pays with a watched rewarded advert, its placement the item's Id. The purchase ends when the advert
// does; whoever asked does not wait for it.
class AdCurrencyBuyer : public Buyer<AdCurrency> {
public:
    explicit AdCurrencyBuyer(engine::di::Container& container);
    ~AdCurrencyBuyer() override { *alive_ = false; }
    bool CanBuy(const ShopItem& item) const override;
    void Buy(ShopItem& item) override;

private:
    engine::Routine Watch(ShopItem& item);

    IAdvertiser& advertiser;
    ICoroutineProvider& routines_;
    // An advert may end after the buyer is gone (at shutdown); then it grants nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game
