#pragma once

#include "game/ads/AdWatchResult.h"

#include <string>

namespace game {

// What the rest of the game hears about each advert the facade asks for, shows and ends.
struct AdWatched {
    std::string placement;
    AdWatchResult result = AdWatchResult::NotAvailable;
};
struct RewardedAdWatched : AdWatched {};
struct InterstitialAdWatched : AdWatched {};

struct RewardedAdRequested {
    std::string placement;
    bool isAdAvailable = false;
};
struct InterstitialAdRequested {
    std::string placement;
    bool isAdAvailable = false;
};
struct BannerRequested {
    std::string placement;
    bool isAdAvailable = false;
};

struct RewardedAdStarted {
    std::string placement;
};
struct InterstitialAdStarted {
    std::string placement;
};
struct BannerStarted {
    std::string placement;
};
struct BannerWatched {
    std::string placement;
};

}  // namespace game
