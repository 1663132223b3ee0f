/*
 * Gives a currency asset its link to a wallet and suggests a pack when that wallet falls short.
 * Loading reads pack paths, ResolveReferences turns them into pointers, and OnCurrencyNotEnough
 * picks among these and fires a signal. The wallet and the bus are injected; without either no
 * suggestion is made.
 */
#pragma once

#include "engine/di/SignalBus.h"
#include "game/economy/shop/HearthwickShopSignals.h"
#include "game/economy/shop/InGameCurrencyItem.h"
#include "game/economy/shop/LCurrency.h"
#include "game/economy/shop/ShopAssets.h"

#include <algorithm>
#include <string>
#include <vector>

namespace game {

// A currency with a wallet, and the packs (Items) that sell more of it.
template <class T>
class InGameCurrency : public LCurrency {
public:
    IInGameCurrencyWallet<T>* CurrencyWallet = nullptr;
    std::vector<std::string> ItemPaths;
    std::vector<InGameCurrencyItem<T>*> Items;
    int DebugAmount = 0;

    // The balance does not cover the item: suggest the smallest available pack that makes up the
    // difference, if there is one.
    virtual void OnCurrencyNotEnough(ShopItem& item) const {
        if (!CurrencyWallet || !signalBus_) return;
        // Held as long long so that the subtraction below cannot overflow an int.
        long long price = TruncatedPrice(item);
        long long balance = CurrencyWallet->Balance();
        if (balance >= price) return;
        long long deficit = price - balance;
        std::vector<InGameCurrencyItem<T>*> packs;
        // Null entries have to go before the sort, whose comparison reads RewardCount through the
        // pointer.
        for (auto* pack : Items)
            if (pack) packs.push_back(pack);
        std::stable_sort(packs.begin(), packs.end(), [](auto* a, auto* b) { return a->RewardCount < b->RewardCount; });
        // With price 100 and balance 30 the deficit is 70, so of packs giving 50, 80 and 200 the
        // one with 80 is suggested, or 200 if 80 is unavailable.
        for (auto* pack : packs)
            if (pack->RewardCount >= deficit && pack->Available()) {
                signalBus_->Fire(NotEnoughCurrencyForItem{&item, pack});
                return;
            }
    }

    // Development: put or take DebugAmount.
    void PutToWallet() {
        if (CurrencyWallet) CurrencyWallet->Put(DebugAmount);
    }
    void TakeFromWallet() {
        if (CurrencyWallet) CurrencyWallet->Take(DebugAmount);
    }

    void ResolveReferences(ShopAssets& assets, engine::LoadContext& ctx) override {
        // Cleared first so that resolving again does not add each pack twice.
        Items.clear();
        for (size_t i = 0; i < ItemPaths.size(); ++i)
            Items.push_back(assets.Reference<ShopItem, InGameCurrencyItem<T>>(ItemPaths[i], ctx,
                                                                              "Items[" + std::to_string(i) + "]"));
    }

    template <class R>
    static void Reflect(R& r) {
        Currency::Reflect(r);
        r.Field("Items", &InGameCurrency::ItemPaths);
        r.Field("DebugAmount", &InGameCurrency::DebugAmount);
        r.Inject(&InGameCurrency::CurrencyWallet);
        r.Inject(&InGameCurrency::signalBus_);
    }

    void SetSignalBus(engine::di::SignalBus* bus) { signalBus_ = bus; }

private:
    engine::di::SignalBus* signalBus_ = nullptr;
};

}  // namespace game
