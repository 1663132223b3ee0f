/*
 * Drives the mediation library and turns its callbacks into advert results, availability events
 * and revenue. Start registers a listener that only posts to the inbox; Tick empties the inbox and
 * Handle sends each event to the method for its kind, so the adapter's own state needs no lock.
 * Loading begins once the library reports that it has started; after that an ended show loads the
 * next advert, and a failed load sets a retry time that Tick watches. currentlyShownAd_ holds the
 * one open future, shared by both kinds.
 */
#include "game/ads/AppLovinMaxAdProvider.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/di/Container.h"
#include "game/foundation/app/BinderExtensions.h"
#include "game/foundation/debug/DebugOptions.h"
#include "game/foundation/modules/ModuleOrder.h"

#include <algorithm>
#include <cmath>

namespace game {

static const ModuleRegistration<AppLovinMaxAdsInstaller> STOREYLINE_UNIQUE_NAME(registration)(ModuleOrder::AppLovinMaxAds,
                                                                       "AppLovinMaxAdsInstaller");

void MediationInbox::Post(const MediationEvent& event) {
    std::lock_guard lock(mutex_);
    events_.push_back(event);
}

// Swapping the whole queue out keeps the lock short and leaves it free while the events are
// handled. A handler may call the library, and an event posted during that call waits for the next
// Tick.
std::deque<MediationEvent> MediationInbox::TakeAll() {
    std::lock_guard lock(mutex_);
    std::deque<MediationEvent> taken;
    taken.swap(events_);
    return taken;
}

AppLovinMaxAdProvider::~AppLovinMaxAdProvider() {
    // A callback on its way still finds the inbox; nobody reads it any more.
    if (started_) sdk_.SetListener({});
}

// Doubles from 2 seconds: attempt 0 gives 2, attempt 3 gives 16, attempt 4 gives 32, and with
// maxDelay at 32 attempt 5 would give 64 but is cut to 32. The exponent stops at 30 so that the
// shift stays in range after a long run of failures, and a negative maxDelay counts as 0.
float AppLovinMaxAdProvider::RetryDelay(int attempt, int maxDelay) {
    const int exponent = std::clamp(attempt + 1, 0, 30);
    return static_cast<float>(std::min<long long>(1LL << exponent, std::max(maxDelay, 0)));
}

void AppLovinMaxAdProvider::Start() {
    if (started_) return;
    sdkKey_ = Settings.SdkKey;
    interstitialAdUnitId_ = Settings.InterstitialAdUnitId();
    rewardedAdUnitId_ = Settings.RewardedAdUnitId();
    bannerAdUnitId_ = Settings.BannerAdUnitId();
    if (sdkKey_.empty()) {
        // A build without its key: the library would refuse it; the game goes on without adverts.
        engine::Log::Warning("AppLovinMaxAdProvider: Settings/AppLovinMaxSettings has no SdkKey; no advert is loaded");
        // started_ stays false, so the destructor leaves the library alone and a later Start reads
        // the settings again.
        return;
    }
    started_ = true;
    std::weak_ptr<MediationInbox> inbox = inbox_;
    // The listener holds the inbox weakly and the adapter not at all: a callback that comes after
    // the adapter is destroyed finds nothing to lock and its event is dropped.
    sdk_.SetListener([inbox](const MediationEvent& event) {
        if (auto alive = inbox.lock()) alive->Post(event);
    });
    sdk_.SetSdkKey(sdkKey_);
    sdk_.InitializeSdk();
}

void AppLovinMaxAdProvider::Tick() {
    for (const MediationEvent& event : inbox_->TakeAll()) Handle(event);
    if (!interstitialRetry_.at && !rewardedRetry_.at) return;
    const float now = engine::Time::unscaledTime();
    if (interstitialRetry_.at && now >= *interstitialRetry_.at) {
        // Cleared before loading, so one scheduled retry leads to one load; a further failure sets
        // a new time.
        interstitialRetry_.at.reset();
        LoadInterstitial();
    }
    if (rewardedRetry_.at && now >= *rewardedRetry_.at) {
        rewardedRetry_.at.reset();
        LoadRewarded();
    }
}

bool AppLovinMaxAdProvider::HasInterstitialVideos() const {
    return initialized_ && !interstitialAdUnitId_.empty() && sdk_.IsInterstitialReady(interstitialAdUnitId_);
}

bool AppLovinMaxAdProvider::HasRewardedVideos() const {
    return initialized_ && !rewardedAdUnitId_.empty() && sdk_.IsRewardedAdReady(rewardedAdUnitId_);
}

// Completes the open future as Closed so that its caller is not left waiting, and raises no
// availability event, unlike AdWatchIsOverWithResult.
void AppLovinMaxAdProvider::CloseShownAd() {
    if (!currentlyShownAd_) return;
    currentlyShownAd_->Set(AdWatchResult::Closed);
    currentlyShownAd_.reset();
}

engine::Future<AdWatchResult> AppLovinMaxAdProvider::ShowInterstitialAd(const std::string& placement) {
    CloseShownAd();
    return Show(MediationAdKind::Interstitial, placement);
}

engine::Future<AdWatchResult> AppLovinMaxAdProvider::ShowRewardedAd(const std::string& placement) {
    if (currentlyShownAd_) {
        engine::Log::Error(
            "ShowRewardedAd called, but currently shown ad is supposedly not over yet. Closing previous.");
        CloseShownAd();
    }
    return Show(MediationAdKind::Rewarded, placement);
}

// Both callers have closed the earlier show by now, so the slot is free. With nothing loaded the
// future comes back already completed as NotAvailable, and no availability event is raised.
engine::Future<AdWatchResult> AppLovinMaxAdProvider::Show(MediationAdKind kind, const std::string& placement) {
    const bool rewarded = kind == MediationAdKind::Rewarded;
    engine::Future<AdWatchResult> result;
    if (!(rewarded ? HasRewardedVideos() : HasInterstitialVideos())) {
        result.Set(AdWatchResult::NotAvailable);
        return result;
    }
    if (rewarded) sdk_.ShowRewardedAd(rewardedAdUnitId_, placement);
    else sdk_.ShowInterstitial(interstitialAdUnitId_, placement);
    // The copy kept here completes the future the caller got. Setting it after the library call is
    // early enough, since callbacks wait in the inbox until a Tick.
    currentlyShownAd_ = result;
    if (rewarded) rewardedChanged_.Invoke(HasRewardedVideos());
    else interstitialChanged_.Invoke(HasInterstitialVideos());
    return result;
}

void AppLovinMaxAdProvider::ShowBanner() {
    if (initialized_ && !bannerAdUnitId_.empty()) sdk_.ShowBanner(bannerAdUnitId_);
}

void AppLovinMaxAdProvider::HideBanner() {
    if (initialized_ && !bannerAdUnitId_.empty()) sdk_.HideBanner(bannerAdUnitId_);
}

// The slot can be empty, as when CloseShownAd has already completed the show whose end is now
// reported; the availability events go out all the same, with the state asked anew.
void AppLovinMaxAdProvider::AdWatchIsOverWithResult(AdWatchResult result) {
    if (currentlyShownAd_) {
        currentlyShownAd_->Set(result);
        currentlyShownAd_.reset();
    }
    rewardedChanged_.Invoke(HasRewardedVideos());
    interstitialChanged_.Invoke(HasInterstitialVideos());
}

// The delay uses the count before it grows: with maxDelay at 32 the first three failures in a row
// wait 2, 4 and 8 seconds. A successful load puts the count back to 0, and the next failure waits
// 2 again.
void AppLovinMaxAdProvider::ScheduleRetry(Retry& retry, int& attempt) {
    retry.at = engine::Time::unscaledTime() + RetryDelay(attempt, maxDelay);
    ++attempt;
}

void AppLovinMaxAdProvider::LoadInterstitial() {
    if (initialized_ && !interstitialAdUnitId_.empty()) sdk_.LoadInterstitial(interstitialAdUnitId_);
}

void AppLovinMaxAdProvider::LoadRewarded() {
    if (initialized_ && !rewardedAdUnitId_.empty()) sdk_.LoadRewardedAd(rewardedAdUnitId_);
}

void AppLovinMaxAdProvider::Handle(const MediationEvent& event) {
    if (event.Callback == MediationCallback::SdkInitialized) return OnSdkInitialized();
    // Nothing is loaded before the library has started, so nothing can call back about it.
    if (!initialized_) return;
    if (event.Callback == MediationCallback::RevenuePaid) return OnRevenue(event);
    switch (event.Kind) {
        case MediationAdKind::Interstitial: return OnInterstitial(event);
        case MediationAdKind::Rewarded: return OnRewarded(event);
        case MediationAdKind::Banner: return OnBanner(event);
    }
}

void AppLovinMaxAdProvider::OnSdkInitialized() {
    if (initialized_) return;
    // Must be set before the loads below, which do nothing while it is false.
    initialized_ = true;
    // The ids themselves stay out of the log.
    if (interstitialAdUnitId_.empty()) engine::Log::Warning("Interstitial AdUnitId Is Empty");
    else LoadInterstitial();
    if (rewardedAdUnitId_.empty()) engine::Log::Warning("Rewarded AdUnitId Is Empty");
    else LoadRewarded();
    if (bannerAdUnitId_.empty()) {
        engine::Log::Warning("Banner AdUnitId Is Empty");
    } else {
        sdk_.CreateBottomBanner(bannerAdUnitId_);
        sdk_.SetBannerBackgroundColor(bannerAdUnitId_, 0, 0, 0, 0);
    }
}

// No reward callback is handled for an interstitial, so the result is worked out when it hides.
// Clicked then Hidden ends as Clicked; Hidden alone finds watchResult_ still at Closed and ends as
// Watched.
void AppLovinMaxAdProvider::OnInterstitial(const MediationEvent& e) {
    const std::string& network = e.Info.NetworkName;
    switch (e.Callback) {
        case MediationCallback::Loaded:
            interstitialChanged_.Invoke(HasInterstitialVideos());
            engine::Log::Info("Interstitial is loaded: {}", network);
            attemptLoadInterstitial_ = 0;
            break;
        case MediationCallback::LoadFailed:
            engine::Log::Warning("Failed to load interstitial: {}. Error: {}", e.Error.Code, e.Error.Message);
            if (currentlyShownAd_) AdWatchIsOverWithResult(AdWatchResult::NotAvailable);
            else interstitialChanged_.Invoke(HasInterstitialVideos());
            ScheduleRetry(interstitialRetry_, attemptLoadInterstitial_);
            break;
        case MediationCallback::DisplayFailed:
            engine::Log::Warning("Failed to display interstitial: {}. Error: {}", network, e.Error.Message);
            LoadInterstitial();
            AdWatchIsOverWithResult(AdWatchResult::Closed);
            break;
        case MediationCallback::Clicked:
            engine::Log::Info("Interstitial is clicked: {}", network);
            watchResult_ = AdWatchResult::Clicked;
            break;
        case MediationCallback::Hidden: {
            engine::Log::Info("Interstitial is dismissed: {}", network);
            LoadInterstitial();
            AdWatchResult result = watchResult_ == AdWatchResult::Closed ? AdWatchResult::Watched : watchResult_;
            AdWatchIsOverWithResult(result);
            // Back to the resting value: watchResult_ is shared with rewarded adverts, where
            // Closed at the end means that no reward came.
            watchResult_ = AdWatchResult::Closed;
            break;
        }
        default: break;
    }
}

// Only RewardReceived moves watchResult_ off Closed here, so a rewarded advert hidden without it
// ends as Closed. Displayed, RewardReceived, Hidden gives Watched; with a click before the reward
// it gives Clicked; a click after the reward changes nothing, since the result is already chosen.
void AppLovinMaxAdProvider::OnRewarded(const MediationEvent& e) {
    const std::string& network = e.Info.NetworkName;
    switch (e.Callback) {
        case MediationCallback::Loaded:
            rewardedChanged_.Invoke(HasRewardedVideos());
            engine::Log::Info("Rewarded is loaded: {}", network);
            attemptLoadRewarded_ = 0;
            break;
        case MediationCallback::LoadFailed:
            engine::Log::Warning("Failed to load rewarded: {}. Error : {}", e.Error.Code, e.Error.Message);
            rewardedClicked_ = false;
            ScheduleRetry(rewardedRetry_, attemptLoadRewarded_);
            break;
        case MediationCallback::DisplayFailed:
            engine::Log::Warning("Failed to display rewarded: {}. Error : {}", network, e.Error.Message);
            rewardedClicked_ = false;
            AdWatchIsOverWithResult(AdWatchResult::Closed);
            LoadRewarded();
            break;
        case MediationCallback::Displayed:
            engine::Log::Info("Rewarded is displayed: {}", network);
            // Drops a click left over from an earlier advert, which would otherwise turn this
            // one's Watched into Clicked.
            rewardedClicked_ = false;
            break;
        case MediationCallback::Clicked:
            engine::Log::Info("Rewarded is clicked: {}", network);
            rewardedClicked_ = true;
            break;
        case MediationCallback::RewardReceived:
            engine::Log::Info("Reward is received: {}", network);
            watchResult_ = rewardedClicked_ ? AdWatchResult::Clicked : AdWatchResult::Watched;
            break;
        case MediationCallback::Hidden:
            engine::Log::Info("Rewarded is hidden: {}", network);
            AdWatchIsOverWithResult(watchResult_);
            watchResult_ = AdWatchResult::Closed;
            LoadRewarded();
            break;
        default: break;
    }
}

// Banner callbacks are only logged: no future is open for a banner, and no state of the adapter
// depends on them.
void AppLovinMaxAdProvider::OnBanner(const MediationEvent& e) {
    const std::string& network = e.Info.NetworkName;
    switch (e.Callback) {
        case MediationCallback::Loaded: engine::Log::Info("Banner is loaded: {}", network); break;
        case MediationCallback::LoadFailed:
            engine::Log::Info("Failed to load banner: {}, Error : {}", e.Error.Code, e.Error.Message);
            break;
        case MediationCallback::Clicked: engine::Log::Info("Banner is clicked {}", network); break;
        case MediationCallback::Collapsed: engine::Log::Info("Banner is collapsed {}", network); break;
        case MediationCallback::Expanded: engine::Log::Info("Banner is expanded {}", network); break;
        default: break;
    }
}

// An impression is handed on even when it carries no usable figure: NaN, infinity or -1 becomes 0,
// while 0.002 stays as it is.
void AppLovinMaxAdProvider::OnRevenue(const MediationEvent& e) {
    AdRevenueInfo info;
    info.Network = "MAX";
    info.Source = e.Info.NetworkName;
    info.Placement = e.Info.Placement;
    info.CreativeId = e.Info.CreativeIdentifier;
    info.AdUnitId = e.Info.AdUnitIdentifier;
    info.AdNetworkPlacement = e.Info.NetworkPlacement;
    info.Format = e.Kind == MediationAdKind::Interstitial ? AdFormat::Interstitial
                  : e.Kind == MediationAdKind::Rewarded   ? AdFormat::Rewarded
                                                          : AdFormat::Banner;
    // A library that reports no figure (or nonsense) earned nothing that can be summed.
    info.Value = std::isfinite(e.Info.Revenue) && e.Info.Revenue > 0 ? e.Info.Revenue : 0;
    info.Currency = "USD";
    info.Country = sdk_.CountryCode();
    OnRevenueReceived(info);
}

namespace {

// Offers the library's own debugger on the debug panel.
class AppLovinMaxInitializer : public ModuleInitializer<AppLovinMaxInitializer> {
public:
    template <class R>
    static void Reflect(R& r) {
        r.Inject(&AppLovinMaxInitializer::router_).Inject(&AppLovinMaxInitializer::debugger_);
    }
    void Prepare() override {
        if (!router_ || !debugger_) return;
        // The option's lambda gets the pointer by value instead of this, so it does not need the
        // initializer to stay alive; the debugger itself must outlive the option.
        IAdNetworkDebugger* debugger = debugger_;
        router_->AddOption(std::make_shared<InvokableOption>(
            "Mediation Debugger", std::vector<InvokableOption::NamedInvocation>{
                                      {"Open SDK Debugger", [debugger] { debugger->ShowMediationDebugger(); }}}));
    }

private:
    DebugOptionsRouter* router_ = nullptr;
    IAdNetworkDebugger* debugger_ = nullptr;
};

}  // namespace

void AppLovinMaxAdsInstaller::InstallBindings() {
    auto& c = container();
    // The library itself is the phone build's to bind; without it the placeholder backend stays.
    if (!c.HasBinding<IMediationSdk>() || c.HasBinding<IAdProvider>()) return;
    // A store build may hand its ids in before; otherwise they come from the settings file.
    if (!c.HasBinding<AppLovinMaxSettings>()) FromResourceSettings<AppLovinMaxSettings>(c);
    c.BindInterfacesAndSelfTo<AppLovinMaxAdProvider, IAdProvider, IAdNetworkDebugger>()
        .FromMethod([](engine::di::Container& cc) {
            return std::make_shared<AppLovinMaxAdProvider>(cc.Resolve<IMediationSdk>(),
                                                           cc.Resolve<AppLovinMaxSettings>());
        })
        .AsSingle();
    // A privacy binding made earlier wins. This point is reached only when the backend above was
    // bound, so the flags go to the library that serves the adverts.
    if (!c.HasBinding<IAdNetworkPrivacy>())
        c.Bind<IAdNetworkPrivacy>()
            .FromMethod([](engine::di::Container& cc) {
                return std::make_shared<MediationAdNetworkPrivacy>(cc.Resolve<IMediationSdk>());
            })
            .AsSingle();
}

// Handed out whether or not InstallBindings bound anything, which is why Prepare checks both
// pointers before it uses them.
std::shared_ptr<IModuleInitializer> AppLovinMaxAdsInstaller::GetModuleInitializer() {
    return std::make_shared<AppLovinMaxInitializer>();
}

}  // namespace game
