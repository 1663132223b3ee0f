#pragma once

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/ads/AdWatchResult.h"

#include <string>

namespace game {

// What the advert facade and every advert backend answer alike. A show completes later, on the main
// thread, with how the advert ended.
class IAdEventTracker {
public:
    virtual ~IAdEventTracker() = default;
    virtual bool HasRewardedVideos() const = 0;
    virtual bool HasInterstitialVideos() const = 0;
    virtual bool HasRewardedVideoAndNotCapped(const std::string& placement) = 0;
    virtual bool HasInterstitialAndNotCapped(const std::string& placement) = 0;
    virtual engine::Event<bool>& RewardedAdAvailabilityChanged() = 0;
    virtual engine::Event<bool>& InterstitialAdAvailabilityChanged() = 0;
    virtual engine::Event<AdRevenueInfo>& RevenueReceived() = 0;
    virtual engine::Future<AdWatchResult> ShowInterstitialAd(const std::string& placement) = 0;
    virtual engine::Future<AdWatchResult> ShowRewardedAd(const std::string& placement) = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
};

// The facade the game asks for adverts. A rewarded offer asks HasRewardedVideoAndNotCapped, awaits
// ShowRewardedAd and grants its reward exactly when ShouldReceivedReward holds for the result.
class IAdvertiser : public IAdEventTracker {
public:
    using IAdEventTracker::HasInterstitialAndNotCapped;
    // Game-moment interstitials also pass the level number: early levels show none.
    virtual bool HasInterstitialAndNotCapped(const std::string& placement, int level) = 0;
};

// One advert backend behind the facade: the mediation SDK on phones, the fake provider elsewhere.
class IAdProvider : public IAdEventTracker {
public:
    virtual void Start() = 0;
};

}  // namespace game
