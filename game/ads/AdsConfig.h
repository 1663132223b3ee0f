#pragma once

#include "game/foundation/app/Config.h"

namespace game {

// "Configs/AdsConfig": when adverts may run at all.
class AdsConfig : public Config {
public:
    bool InterstitialEnabled = true;
    bool RewardedEnabled = true;
    // The lowest level number at which game-moment interstitials run.
    int LevelToShowAd = 3;
    // Seconds between the end of any advert and the next interstitial.
    float GlobalTimeCapping = 30;
    bool ShowBanner = false;
    int LevelToShowBanner = 3;

    template <class R>
    static void Reflect(R& r) {
        Config::Reflect(r);
        r.Field("InterstitialEnabled", &AdsConfig::InterstitialEnabled);
        r.Field("RewardedEnabled", &AdsConfig::RewardedEnabled);
        r.Field("LevelToShowAd", &AdsConfig::LevelToShowAd);
        r.Field("GlobalTimeCapping", &AdsConfig::GlobalTimeCapping);
        r.Field("ShowBanner", &AdsConfig::ShowBanner);
        r.Field("LevelToShowBanner", &AdsConfig::LevelToShowBanner);
    }
};

}  // namespace game
