/*
 * A shop item that carries a multiplier and a duration from its asset and hands them to an
 * injected booster when it is bought.
 */
#pragma once

#include "game/economy/boosters/CashBooster.h"
#include "game/economy/shop/LShopItem.h"

namespace game {

// Multiplies what drops throw for a while.
class CashBoostItem : public LShopItem {
public:
    // Not owned; while it is null a purchase still succeeds but starts no boost.
    CashBooster* cashBooster = nullptr;
    int cashMultiplier = 2;
    float duration = 60;

    std::string Type() const override { return "cash_boost"; }

    template <class R>
    static void Reflect(R& r) {
        LShopItem::Reflect(r);
        r.Field("cashMultiplier", &CashBoostItem::cashMultiplier);
        r.Field("duration", &CashBoostItem::duration);
        r.Inject(&CashBoostItem::cashBooster);
    }

protected:
    void BoughtSucceeded() override;
};

}  // namespace game
