/*
 * Stands between the game and the bound advert provider, and decides for each request whether it
 * is refused, waived or passed on. Callers ask a Has method first and then the matching Show
 * method; a waived player gets true from the first and Disabled from the second. A show that
 * reaches the provider is finished by a routine, which completes the caller's future. Initialize
 * starts the provider and a polling routine; both routines hold alive_ weakly, so they leave the
 * facade alone once it is gone.
 */
#include "game/ads/Advertiser.h"

#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "game/foundation/values/CoroutineProvider.h"
#include "game/ads/AdsSignals.h"

namespace game {

namespace {
// Dependencies keeps this as a reference for the facade's whole life, so neither branch may return
// a temporary; that is why the defaults are static.
const AdsConfig& ConfigOf(engine::di::Container& c) {
    if (auto* config = c.TryResolve<AdsConfig>()) return *config;
    // No asset under "Configs/": the documented defaults.
    static const AdsConfig defaults;
    return defaults;
}
}  // namespace

Advertiser::Advertiser(engine::di::Container& c)
    : Advertiser(Dependencies{c.Resolve<IAdProvider>(), c.Resolve<IAdCapping>(), c.Resolve<IAdDisabler>(),
                              c.Resolve<IAdsInfoProvider>(), c.Resolve<ICoroutineProvider>(),
                              c.Resolve<IInterstitialAvailability>(), c.Resolve<IRewardedAvailability>(), ConfigOf(c),
                              c.Resolve<engine::di::SignalBus>()}) {}

void Advertiser::Initialize() {
    d_.AdProvider.Start();
    rewardedChanged_ = d_.AdProvider.RewardedAdAvailabilityChanged().Subscribe(
        [this](bool available) { rewardedAvailabilityChanged_.Invoke(available); });
    interstitialChanged_ = d_.AdProvider.InterstitialAdAvailabilityChanged().Subscribe(
        [this](bool available) { interstitialAvailabilityChanged_.Invoke(available); });
    revenue_ = d_.AdProvider.RevenueReceived().Subscribe([this](AdRevenueInfo info) { revenueReceived_.Invoke(info); });
    d_.CoroutineProvider.StartCoroutine(AvailabilityRoutine());
}

// The state before the loop is the baseline, so the first pass does not announce it. Changes seen
// here come on top of those the provider's own event forwards, so listeners may hear the same
// value twice.
engine::Routine Advertiser::AvailabilityRoutine() {
    std::weak_ptr<bool> alive = alive_;
    bool had = d_.AdProvider.HasRewardedVideos();
    while (!alive.expired()) {
        bool has = d_.AdProvider.HasRewardedVideos();
        if (has != had) {
            had = has;
            rewardedAvailabilityChanged_.Invoke(has);
        }
        // Repeated on each pass, so a banner already up goes within about a second of adverts
        // being disabled.
        if (d_.AdDisabler.ShouldDisableAds()) HideBanner();
        co_await engine::WaitForSeconds{1};
    }
}

// With LevelToShowAd at 5, level 4 is refused without a request signal; level 5 goes on to the
// other checks.
bool Advertiser::HasInterstitialAndNotCapped(const std::string& placement, int level) {
    if (level < d_.Config.LevelToShowAd) return false;
    return HasInterstitialAndNotCapped(placement);
}

bool Advertiser::HasInterstitialAndNotCapped(const std::string& placement) {
    if (d_.AdCapping.IsCapped(placement) || !d_.InterstitialAvailability.IsAvailable()) return false;
    // The show that follows ends as Disabled at once.
    if (d_.AdDisabler.ShouldDisableAds()) return true;
    bool available = d_.AdProvider.HasInterstitialAndNotCapped(placement);
    d_.SignalBus.Fire(InterstitialAdRequested{placement, available});
    return available;
}

bool Advertiser::RewardedExempt() const {
    return d_.AdDisabler.ShouldDisableRewardedAds() || !d_.RewardedAvailability.IsAvailable();
}

bool Advertiser::HasRewardedVideoAndNotCapped(const std::string& placement) {
    // An exempt player is offered the reward; the show grants it as Disabled.
    if (RewardedExempt()) return true;
    bool available = d_.AdProvider.HasRewardedVideoAndNotCapped(placement);
    d_.SignalBus.Fire(RewardedAdRequested{placement, available});
    return available;
}

template <class Started, class Watched>
engine::Future<AdWatchResult> Advertiser::Show(std::string placement, bool exempt, bool rewarded) {
    engine::Future<AdWatchResult> result;
    if (exempt) {
        result.Set(AdWatchResult::Disabled);
        return result;
    }
    if (placement.empty()) {
        engine::Log::Error("Placement was not set");
        placement = "BasicInt";
    }
    auto shown = rewarded ? d_.AdProvider.ShowRewardedAd(placement) : d_.AdProvider.ShowInterstitialAd(placement);
    d_.SignalBus.Fire(Started{placement});
    // The lambda captures nothing and takes everything as parameters, since a coroutine keeps its
    // parameters but not the lambda object, which dies when Show returns.
    auto finish = [](std::weak_ptr<bool> alive, Dependencies d, std::string placement,
                     engine::Future<AdWatchResult> shown, engine::Future<AdWatchResult> result) -> engine::Routine {
        AdWatchResult watched = co_await shown;
        if (!alive.expired()) {
            d.AdsInfoProvider.RegisterAdWatch(placement, watched);
            Watched signal;
            signal.placement = placement;
            signal.result = watched;
            d.SignalBus.Fire(signal);
        }
        // Set last, so the history and the signal are in place before the caller resumes, and set
        // even without the facade, so the caller is not left waiting.
        result.Set(watched);
    };
    d_.CoroutineProvider.StartCoroutine(finish(alive_, d_, placement, shown, result));
    return result;
}

engine::Future<AdWatchResult> Advertiser::ShowInterstitialAd(const std::string& placement) {
    return Show<InterstitialAdStarted, InterstitialAdWatched>(placement, d_.AdDisabler.ShouldDisableAds(), false);
}

engine::Future<AdWatchResult> Advertiser::ShowRewardedAd(const std::string& placement) {
    return Show<RewardedAdStarted, RewardedAdWatched>(placement, RewardedExempt(), true);
}

void Advertiser::ShowBanner() {
    if (d_.AdDisabler.ShouldDisableAds() || !d_.Config.ShowBanner) {
        d_.SignalBus.Fire(BannerRequested{"default", false});
        return;
    }
    // The provider reports nothing back for a banner, so all three signals go out within this one
    // call.
    d_.SignalBus.Fire(BannerRequested{"default", true});
    d_.AdProvider.ShowBanner();
    d_.SignalBus.Fire(BannerStarted{"default"});
    d_.SignalBus.Fire(BannerWatched{"default"});
}

void Advertiser::ShowBanner(int level) {
    if (level < d_.Config.LevelToShowBanner) {
        d_.SignalBus.Fire(BannerRequested{"default", false});
        return;
    }
    ShowBanner();
}

}  // namespace game
