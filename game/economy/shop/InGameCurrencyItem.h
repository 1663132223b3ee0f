/*
 * Pays out a shop item's reward in currency: the success hook BoughtSucceeded calls GiveReward,
 * which puts RewardCount into the injected wallet. The template argument picks the currency and
 * its wallet, and the two concrete items add only their type string.
 */
#pragma once

#include "game/economy/shop/LShopItem.h"
#include "game/economy/wallets/InGameCurrencyWallet.h"

namespace game {

// A pack of an in-game currency: buying it puts RewardCount into that currency's wallet.
template <class T>
class InGameCurrencyItem : public LShopItem {
public:
    IInGameCurrencyWallet<T>* Wallet = nullptr;
    int RewardCount = 0;

    virtual void GiveReward() {
        // A missing wallet skips the reward without an error.
        if (Wallet) Wallet->Put(RewardCount);
    }

    template <class R>
    static void Reflect(R& r) {
        LShopItem::Reflect(r);
        r.Field("RewardCount", &InGameCurrencyItem::RewardCount);
        r.Inject(&InGameCurrencyItem::Wallet);
    }

protected:
    void BoughtSucceeded() override { GiveReward(); }
};

class CashItem : public InGameCurrencyItem<MoneyCurrency> {
public:
    std::string Type() const override { return "cash_currency"; }
};

class GemsItem : public InGameCurrencyItem<GemsCurrency> {
public:
    std::string Type() const override { return "gems_currency"; }
};

}  // namespace game
