#pragma once

#include "engine/di/Lifecycle.h"
#include "game/ads/AdAvailability.h"
#include "game/ads/AdDisabler.h"
#include "game/ads/AdsConfig.h"
#include "game/ads/AdsInfoProvider.h"
#include "game/ads/IAdvertiser.h"

#include <memory>

namespace engine::di {
class Container;
class SignalBus;
}  // namespace engine::di

namespace game {

class ICoroutineProvider;

// Every advert of the game goes through here to the one bound backend. The facade adds what is the same
// for every backend: the level gate and the interval between adverts, the no-ads purchases, the
// availability switches, the watch history and the signals about each advert.
class Advertiser : public IAdvertiser, public engine::di::IInitializable {
public:
    struct Dependencies {
        IAdProvider& AdProvider;
        IAdCapping& AdCapping;
        IAdDisabler& AdDisabler;
        IAdsInfoProvider& AdsInfoProvider;
        ICoroutineProvider& CoroutineProvider;
        IInterstitialAvailability& InterstitialAvailability;
        IRewardedAvailability& RewardedAvailability;
        const AdsConfig& Config;
        engine::di::SignalBus& SignalBus;
    };
    explicit Advertiser(Dependencies dependencies) : d_(dependencies) {}
    explicit Advertiser(engine::di::Container& container);

    bool HasInterstitialAndNotCapped(const std::string& placement, int level) override;
    bool HasRewardedVideos() const override { return d_.AdProvider.HasRewardedVideos(); }
    bool HasInterstitialVideos() const override { return d_.AdProvider.HasInterstitialVideos(); }
    bool HasRewardedVideoAndNotCapped(const std::string& placement) override;
    bool HasInterstitialAndNotCapped(const std::string& placement) override;
    engine::Event<bool>& RewardedAdAvailabilityChanged() override { return rewardedAvailabilityChanged_; }
    engine::Event<bool>& InterstitialAdAvailabilityChanged() override { return interstitialAvailabilityChanged_; }
    engine::Event<AdRevenueInfo>& RevenueReceived() override { return revenueReceived_; }
    engine::Future<AdWatchResult> ShowInterstitialAd(const std::string& placement) override;
    engine::Future<AdWatchResult> ShowRewardedAd(const std::string& placement) override;
    void ShowBanner() override;
    void ShowBanner(int level);
    void HideBanner() override { d_.AdProvider.HideBanner(); }

    void Initialize() override;

private:
    bool RewardedExempt() const;
    engine::Routine AvailabilityRoutine();
    template <class Started, class Watched>
    engine::Future<AdWatchResult> Show(std::string placement, bool exempt, bool rewarded);

    Dependencies d_;
    engine::Event<bool> rewardedAvailabilityChanged_;
    engine::Event<bool> interstitialAvailabilityChanged_;
    engine::Event<AdRevenueInfo> revenueReceived_;
    engine::Connection rewardedChanged_, interstitialChanged_, revenue_;
    // Shared with the routines that finish a show, which may outlive the facade at shutdown.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game
