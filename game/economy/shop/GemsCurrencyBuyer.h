#pragma once

#include "game/economy/shop/Buyer.h"
#include "game/economy/wallets/CurrencyAssets.h"

namespace game {

// Pays with gems. Short of gems, it says so and may suggest the pack that makes up the difference.
class GemsCurrencyBuyer : public Buyer<GemsCurrency> {
public:
    explicit GemsCurrencyBuyer(engine::di::Container& container);
    bool CanBuy(const ShopItem& item) const override;
    void Buy(ShopItem& item) override;

private:
    IInGameCurrencyWallet<GemsCurrency>& wallet_;
};

}  // namespace game
