#pragma once

#include "game/economy/shop/LShopItem.h"
#include "game/ads/AdDisabler.h"

namespace game {

// Ends the interstitial adverts for good.
class NoAdsItem : public LShopItem {
public:
    IAdDisabler* AdDisabler = nullptr;

    std::string Type() const override { return "no_ads"; }

    template <class R>
    static void Reflect(R& r) {
        LShopItem::Reflect(r);
        r.Inject(&NoAdsItem::AdDisabler);
    }

protected:
    void BoughtSucceeded() override;
};

// Ends the rewarded adverts as well: their rewards then come without one.
class NoAdsPremiumItem : public NoAdsItem {
protected:
    void BoughtSucceeded() override;
};

}  // namespace game
