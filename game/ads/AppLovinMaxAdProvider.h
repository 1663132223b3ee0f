#pragma once

#include "engine/di/Lifecycle.h"
#include "game/ads/AdNetworkPrivacy.h"
#include "game/ads/AdvertDebuggerButton.h"
#include "game/ads/IAdvertiser.h"
#include "game/ads/MediationSdk.h"
#include "game/foundation/modules/ModuleInstaller.h"

#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace game {

// "Settings/AppLovinMaxSettings": the mediation library's key and ad unit ids. The repository ships
// them empty: a build for the stores gets its own file. Nothing here is ever written to the log.
struct AppLovinMaxSettings {
    std::string SdkKey;
    std::string IosInterstitialAdUnitId;
    std::string IosRewardedAdUnitId;
    std::string IosBannerAdUnitId;
    std::string AndroidInterstitialAdUnitId;
    std::string AndroidRewardedAdUnitId;
    std::string AndroidBannerAdUnitId;

    const std::string& InterstitialAdUnitId() const { return AndroidInterstitialAdUnitId; }
    const std::string& RewardedAdUnitId() const { return AndroidRewardedAdUnitId; }
    const std::string& BannerAdUnitId() const { return AndroidBannerAdUnitId; }

    template <class R>
    static void Reflect(R& r) {
        r.Field("SdkKey", &AppLovinMaxSettings::SdkKey);
        r.Field("IosInterstitialAdUnitId", &AppLovinMaxSettings::IosInterstitialAdUnitId);
        r.Field("IosRewardedAdUnitId", &AppLovinMaxSettings::IosRewardedAdUnitId);
        r.Field("IosBannerAdUnitId", &AppLovinMaxSettings::IosBannerAdUnitId);
        r.Field("AndroidInterstitialAdUnitId", &AppLovinMaxSettings::AndroidInterstitialAdUnitId);
        r.Field("AndroidRewardedAdUnitId", &AppLovinMaxSettings::AndroidRewardedAdUnitId);
        r.Field("AndroidBannerAdUnitId", &AppLovinMaxSettings::AndroidBannerAdUnitId);
    }
};

// The mediation library's callbacks, kept until the main thread takes them: the library may call from
// its own threads, and may go on calling after the adapter is gone, so the inbox is shared with it.
class MediationInbox {
public:
    void Post(const MediationEvent& event);
    std::deque<MediationEvent> TakeAll();

private:
    std::mutex mutex_;
    std::deque<MediationEvent> events_;
};

// The advert backend of the phone builds: one interstitial and one rewarded advert loaded ahead, reloaded
// after a failure with a growing pause, each shown advert ending in one result, and the revenue of each
// impression handed on. Without a key, or before the library has started, nothing is available.
class AppLovinMaxAdProvider : public IAdProvider, public IAdNetworkDebugger, public engine::di::ITickable {
public:
    AppLovinMaxAdProvider(IMediationSdk& sdk, const AppLovinMaxSettings& settings) : sdk_(sdk), Settings(settings) {}
    ~AppLovinMaxAdProvider() override;

    void Start() override;
    bool HasRewardedVideos() const override;
    bool HasInterstitialVideos() const override;
    bool HasRewardedVideoAndNotCapped(const std::string&) override { return HasRewardedVideos(); }
    bool HasInterstitialAndNotCapped(const std::string&) override { return HasInterstitialVideos(); }
    engine::Event<bool>& RewardedAdAvailabilityChanged() override { return rewardedChanged_; }
    engine::Event<bool>& InterstitialAdAvailabilityChanged() override { return interstitialChanged_; }
    engine::Event<AdRevenueInfo>& RevenueReceived() override { return revenue_; }
    engine::Future<AdWatchResult> ShowInterstitialAd(const std::string& placement) override;
    engine::Future<AdWatchResult> ShowRewardedAd(const std::string& placement) override;
    void ShowBanner() override;
    void HideBanner() override;
    void ShowMediationDebugger() override { sdk_.ShowMediationDebugger(); }

    // Takes the library's callbacks on the main thread, and loads what is due again.
    void Tick() override;

    void OnRevenueReceived(const AdRevenueInfo& info) { revenue_.Invoke(info); }

    // The seconds until a failed kind loads again, growing with each failure in a row up to maxDelay.
    static float RetryDelay(int attempt, int maxDelay);
    int maxDelay = 32;
    int AttemptLoadInterstitial() const { return attemptLoadInterstitial_; }
    int AttemptLoadRewarded() const { return attemptLoadRewarded_; }

private:
    struct Retry {
        std::optional<float> at;  // unscaled time of the next load
    };

    engine::Future<AdWatchResult> Show(MediationAdKind kind, const std::string& placement);
    void Handle(const MediationEvent& event);
    void OnSdkInitialized();
    void OnInterstitial(const MediationEvent& event);
    void OnRewarded(const MediationEvent& event);
    void OnBanner(const MediationEvent& event);
    void OnRevenue(const MediationEvent& event);
    void AdWatchIsOverWithResult(AdWatchResult result);
    void CloseShownAd();
    void ScheduleRetry(Retry& retry, int& attempt);
    void LoadInterstitial();
    void LoadRewarded();

    IMediationSdk& sdk_;
    const AppLovinMaxSettings& Settings;
    std::shared_ptr<MediationInbox> inbox_ = std::make_shared<MediationInbox>();
    std::string sdkKey_, interstitialAdUnitId_, rewardedAdUnitId_, bannerAdUnitId_;
    bool started_ = false;
    bool initialized_ = false;
    int attemptLoadInterstitial_ = 0;
    int attemptLoadRewarded_ = 0;
    Retry interstitialRetry_, rewardedRetry_;
    std::optional<engine::Future<AdWatchResult>> currentlyShownAd_;
    AdWatchResult watchResult_ = AdWatchResult::Closed;
    bool rewardedClicked_ = false;
    engine::Event<bool> rewardedChanged_, interstitialChanged_;
    engine::Event<AdRevenueInfo> revenue_;
};

// The consent flags go to the mediation library, which hands them to every network it serves; they are
// kept as well for whoever asks.
class MediationAdNetworkPrivacy : public KeptAdNetworkPrivacy {
public:
    explicit MediationAdNetworkPrivacy(IMediationSdk& sdk) : sdk_(sdk) {}
    void SetHasUserConsent(bool consent) override {
        KeptAdNetworkPrivacy::SetHasUserConsent(consent);
        sdk_.SetHasUserConsent(consent);
    }
    void SetIsAgeRestrictedUser(bool restricted) override {
        KeptAdNetworkPrivacy::SetIsAgeRestrictedUser(restricted);
        sdk_.SetIsAgeRestrictedUser(restricted);
    }

private:
    IMediationSdk& sdk_;
};

// The phones' advert backend, installed before the placeholder one (which then binds nothing). It needs
// the mediation library bound first, by the phone build; without one it binds nothing either.
class AppLovinMaxAdsInstaller : public ModuleInstaller {
public:
    PlatformType SupportedPlatformType() const override { return PlatformType::Mobile; }
    void InstallBindings() override;
    std::shared_ptr<IModuleInitializer> GetModuleInitializer() override;
};

}  // namespace game
