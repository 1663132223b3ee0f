/*
 * Loads the input as AppLovin MAX settings and drives the advert adapter against a fake mediation
 * library whose events are sent by hand. The adapter runs twice: with the settings as read, then
 * with each non-empty identifier replaced by a mark while the log is captured. Each run starts the
 * adapter, reports the library as initialized, and ends each show with a Hidden event followed by
 * a Tick.
 */
#include "fuzz/Targets.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "game/ads/AppLovinMaxAdProvider.h"
#include "game/foundation/app/BinderExtensions.h"

#include <string>

namespace fuzz {

namespace {

// A mediation library that has every advert ready and answers each show at once, so whatever the
// settings name is loaded, shown and ended.
struct ReadyLibrary : game::IMediationSdk {
    // An empty function stored here is how RunAdapter sees, after the adapter is gone, that it has
    // unregistered.
    void SetListener(Listener l) override { listener = std::move(l); }
    void SetSdkKey(const std::string&) override {}
    void InitializeSdk() override { initialized = true; }
    std::string CountryCode() const override { return ""; }
    void LoadInterstitial(const std::string&) override { ++loads; }
    bool IsInterstitialReady(const std::string&) const override { return true; }
    void ShowInterstitial(const std::string&, const std::string&) override { ++shows; }
    void LoadRewardedAd(const std::string&) override { ++loads; }
    bool IsRewardedAdReady(const std::string&) const override { return true; }
    void ShowRewardedAd(const std::string&, const std::string&) override { ++shows; }
    void CreateBottomBanner(const std::string&) override {}
    void SetBannerBackgroundColor(const std::string&, float, float, float, float) override {}
    void ShowBanner(const std::string&) override {}
    void HideBanner(const std::string&) override {}
    void SetHasUserConsent(bool) override {}
    void SetIsAgeRestrictedUser(bool) override {}
    void ShowMediationDebugger() override {}
    // Plays the library's side by sending an event with its last two fields empty. With no
    // listener set the event is dropped, so RunAdapter can send events whether or not the adapter
    // registered one.
    void Call(game::MediationCallback c, game::MediationAdKind k) {
        if (listener) listener(game::MediationEvent{c, k, {}, {}});
    }
    Listener listener;
    bool initialized = false;
    int loads = 0, shows = 0;
};

// Starts the adapter with the settings, shows each kind once and lets it go.
void RunAdapter(const game::AppLovinMaxSettings& settings) {
    engine::World world;
    // Declared outside the inner block so that it outlives the adapter and its listener can be
    // examined afterwards.
    ReadyLibrary library;
    {
        game::AppLovinMaxAdProvider adapter(library, settings);
        adapter.Start();
        Check(library.initialized == !settings.SdkKey.empty(), "the library starts exactly when there is a key");
        // Sent even when there is no key, so the checks below also show that a stray event does
        // not make adverts available.
        library.Call(game::MediationCallback::SdkInitialized, game::MediationAdKind::Interstitial);
        // Each event is followed by a Tick before its outcome is read, which leaves the adapter
        // free to act on events only when ticked.
        adapter.Tick();
        const bool started = !settings.SdkKey.empty();
        Check(adapter.HasInterstitialVideos() == (started && !settings.InterstitialAdUnitId().empty()),
              "an interstitial is ready only with a key and its ad unit");
        Check(adapter.HasRewardedVideos() == (started && !settings.RewardedAdUnitId().empty()),
              "a rewarded advert is ready only with a key and its ad unit");
        auto inter = adapter.ShowInterstitialAd("Fuzz");
        // Sent even if the show was refused. In that case the result must be NotAvailable, and
        // this event must not turn it into a watched advert.
        library.Call(game::MediationCallback::Hidden, game::MediationAdKind::Interstitial);
        adapter.Tick();
        Check(inter.ready(), "an interstitial show ends");
        Check(adapter.HasInterstitialVideos() || inter.value() == game::AdWatchResult::NotAvailable,
              "an unavailable interstitial is never reported as watched");
        auto rewarded = adapter.ShowRewardedAd("Fuzz");
        library.Call(game::MediationCallback::Hidden, game::MediationAdKind::Rewarded);
        adapter.Tick();
        // Only Hidden was sent and no reward event, so the result must not earn one. ready() is
        // tested first, so value() is read only once there is a result.
        Check(rewarded.ready() && !game::ShouldReceivedReward(rewarded.value()),
              "a rewarded advert closed without its reward pays nothing");
        adapter.ShowBanner();
        adapter.HideBanner();
    }
    Check(!library.listener, "the adapter lets go of the library when it goes");
}

}  // namespace

int MediationSettingsLoad(const uint8_t* data, size_t size) {
    QuietLog();
    game::AppLovinMaxSettings settings;
    {
        // The override lives only while the settings are read. They are held by value outside this
        // block, so both adapter runs happen with the shipped resources back in place.
        ResourceOverride file("Settings/AppLovinMaxSettings.json", data, size);
        engine::di::Container c;
        settings = game::FromResourceSettings<game::AppLovinMaxSettings>(c);
    }
    RunAdapter(settings);

    // The same settings with every given value swapped for a mark no message holds: no mark may be
    // logged, whichever values were given.
    std::string* secrets[] = {&settings.SdkKey, &settings.AndroidInterstitialAdUnitId,
                              &settings.AndroidRewardedAdUnitId, &settings.AndroidBannerAdUnitId,
                              &settings.IosInterstitialAdUnitId, &settings.IosRewardedAdUnitId,
                              &settings.IosBannerAdUnitId};
    int n = 0;
    // Empty values stay empty, so the second run meets the same cases of present and missing
    // identifiers as the first. If only SdkKey and IosBannerAdUnitId were given, they become
    // secret-mark-0 and secret-mark-1.
    for (std::string* secret : secrets)
        if (!secret->empty()) *secret = "secret-mark-" + std::to_string(n++);
    // Created after the first run, so the search covers the run that uses the marks.
    engine::LogCapture log;
    RunAdapter(settings);
    Check(!log.Contains("secret-mark-"), "no key or ad unit id is ever logged");
    return 0;
}

}  // namespace fuzz
