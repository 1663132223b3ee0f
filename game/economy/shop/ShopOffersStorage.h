#pragma once

#include "game/economy/shop/ShopItemsOffer.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

class ShopAssets;

namespace LShopPath {
inline constexpr const char* Offers = "Shop/Offers";
inline constexpr const char* OrdinaryOffers = "Shop/Offers/Ordinary";
inline constexpr const char* NoAdsOffers = "Shop/Offers/NoAds";
}  // namespace LShopPath

// The offers of one rotation, loaded from its folder.
class ShopOffersStorage {
public:
    virtual ~ShopOffersStorage() = default;
    std::vector<std::shared_ptr<ShopItemsOffer>> Offers;
    virtual std::string Path() const = 0;

protected:
    void Load(ShopAssets& assets);
};

class OrdinaryShopOffersStorage : public ShopOffersStorage {
public:
    explicit OrdinaryShopOffersStorage(ShopAssets& assets) { Load(assets); }
    std::string Path() const override { return LShopPath::OrdinaryOffers; }
};

class NoAdsShopOffersStorage : public ShopOffersStorage {
public:
    explicit NoAdsShopOffersStorage(ShopAssets& assets) { Load(assets); }
    std::string Path() const override { return LShopPath::NoAdsOffers; }
};

// How long an offer of the rotation T stays on, and how long the rotation then rests.
template <class T>
struct ShopOfferSettings {
    float DelayBetweenOffers = 5;
    float DelayNotActive = 5;

    template <class R>
    static void Reflect(R& r) {
        r.Field("DelayBetweenOffers", &ShopOfferSettings::DelayBetweenOffers);
        r.Field("DelayNotActive", &ShopOfferSettings::DelayNotActive);
    }
};

using OrdinaryOfferSettings = ShopOfferSettings<OrdinaryShopOffersStorage>;
using NoAdsOfferSettings = ShopOfferSettings<NoAdsShopOffersStorage>;

}  // namespace game
