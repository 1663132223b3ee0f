/*
 * Tests the mediation adapter by playing the phone library's part by hand. FakeMediationSdk writes
 * down what the adapter asks as plain strings, and Call sends a callback to the listener the
 * adapter has set. Callbacks may come from any thread, but the adapter acts on them in its next
 * frame, so tests follow Call with Frames before they look at results. Most tests go through the
 * facade, as the game does, and turn to the adapter itself for banners, retry counts and
 * overlapping shows.
 */
#include "tests/game/monetization/AdsFixture.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/ads/AppLovinMaxAdProvider.h"

#include <atomic>
#include <mutex>
#include <thread>

using namespace game;

namespace {

// The mediation library as a phone would have it, driven by hand: it records what the adapter asks,
// answers readiness per ad unit, and calls back whenever the test says, from any thread.
class FakeMediationSdk : public IMediationSdk {
public:
    // The lock covers the listener, since Call may read it on another thread while the adapter
    // sets or clears it.
    void SetListener(Listener listener) override {
        std::lock_guard lock(mutex_);
        listener_ = std::move(listener);
    }
    void SetSdkKey(const std::string& key) override { calls.push_back("key " + key); }
    void InitializeSdk() override { calls.push_back("initialize"); }
    std::string CountryCode() const override { return "NL"; }
    void LoadInterstitial(const std::string& id) override {
        calls.push_back("load interstitial " + id);
        // The moment of each request is kept so that the retry test can measure the pause between
        // a failure and the next load.
        interstitialLoads.push_back(engine::Time::unscaledTime());
    }
    // Readiness is one flag for the kind; the ad unit id passed in makes no difference.
    bool IsInterstitialReady(const std::string&) const override { return interstitialReady; }
    void ShowInterstitial(const std::string& id, const std::string& placement) override {
        calls.push_back("show interstitial " + id + " " + placement);
    }
    void LoadRewardedAd(const std::string& id) override { calls.push_back("load rewarded " + id); }
    bool IsRewardedAdReady(const std::string&) const override { return rewardedReady; }
    void ShowRewardedAd(const std::string& id, const std::string& placement) override {
        calls.push_back("show rewarded " + id + " " + placement);
    }
    void CreateBottomBanner(const std::string& id) override { calls.push_back("banner " + id); }
    // The id and the colour are dropped and the alpha is cut to a whole number, so a transparent
    // background reads "banner alpha 0".
    void SetBannerBackgroundColor(const std::string&, float, float, float, float a) override {
        calls.push_back("banner alpha " + std::to_string(static_cast<int>(a)));
    }
    void ShowBanner(const std::string& id) override { calls.push_back("show banner " + id); }
    void HideBanner(const std::string& id) override { calls.push_back("hide banner " + id); }
    void SetHasUserConsent(bool consent) override { calls.push_back(consent ? "consent" : "no consent"); }
    // Leaves no entry, so the exact call lists in the tests hold whether or not the adapter passes
    // this on.
    void SetIsAgeRestrictedUser(bool) override {}
    void ShowMediationDebugger() override { calls.push_back("debugger"); }

    // The listener is copied under the lock and called after the lock is released, so a listener
    // that calls SetListener does not block on the mutex its own caller holds. With no listener
    // set the call does nothing. The error {3, "no fill"} goes along with each event, even with
    // successes, so the callback kind alone tells a failure.
    void Call(MediationCallback callback, MediationAdKind kind = MediationAdKind::Interstitial,
              MediationAdInfo info = {}) {
        Listener listener;
        {
            std::lock_guard lock(mutex_);
            listener = listener_;
        }
        if (listener) listener(MediationEvent{callback, kind, std::move(info), {3, "no fill"}});
    }
    Listener Current() {
        std::lock_guard lock(mutex_);
        return listener_;
    }
    bool Called(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }

    std::vector<std::string> calls;
    std::vector<float> interstitialLoads;
    std::atomic<bool> interstitialReady = false;
    std::atomic<bool> rewardedReady = false;

private:
    std::mutex mutex_;
    Listener listener_;
};

// Outlives the container, as the phone's library outlives the game's services.
struct LibraryHolder {
    // As the first base of MediationAdapter this is built before AdsFixture and destroyed after
    // it, which is what keeps the library alive while the fixture is torn down.
    FakeMediationSdk sdk;
};

// The advert stack of a phone: the mediation adapter on the fake library behind the facade, with the
// placeholder installer after it (which then binds nothing).
class MediationAdapter : protected LibraryHolder, public adstest::AdsFixture {
protected:
    // The order matters: the library and the settings are bound first, then the mediation
    // installer runs, and Install comes last so that it finds a provider already bound.
    void InstallMediation(AppLovinMaxSettings given) {
        // The deleter does nothing because sdk is a member of the test; the container's shared
        // pointer must not free it.
        container.Bind<IMediationSdk>().FromInstance(std::shared_ptr<IMediationSdk>(&sdk, [](IMediationSdk*) {}));
        container.Bind<AppLovinMaxSettings>().FromInstance(std::make_shared<AppLovinMaxSettings>(given));
        AppLovinMaxAdsInstaller mediation;
        mediation.Install(container);
        Install();
        // Stays null when the bound provider is of another type, which the first test asserts
        // against before it uses the adapter.
        adapter = dynamic_cast<AppLovinMaxAdProvider*>(&container.Resolve<IAdProvider>());
    }
    // Settings with each Android ad unit filled in. The iOS interstitial id differs from the
    // Android one, so taking the wrong platform's id would show up in the recorded calls.
    static AppLovinMaxSettings Keyed() {
        AppLovinMaxSettings s;
        s.SdkKey = "k3y-for-tests";
        s.AndroidInterstitialAdUnitId = "inter-unit";
        s.AndroidRewardedAdUnitId = "rewarded-unit";
        s.AndroidBannerAdUnitId = "banner-unit";
        s.IosInterstitialAdUnitId = "ios-inter";
        return s;
    }
    // The library reports itself started; the adapter hears of it on its next frame.
    void Initialized() {
        sdk.Call(MediationCallback::SdkInitialized);
        Frames(1);
    }

    AppLovinMaxAdProvider* adapter = nullptr;
};

TEST_F(MediationAdapter, StartsWithTheKeyAndLoadsOneOfEachKindAheadOnceTheLibraryHasStarted) {
    // Capturing starts before the installation, so the check at the end covers the key and the ad
    // units through every step of the test.
    engine::LogCapture log;
    InstallMediation(Keyed());
    ASSERT_NE(adapter, nullptr);
    EXPECT_EQ(container.TryResolve<FakeAdsStatus>(), nullptr) << "the placeholder backend stays out";
    // The key has to reach the library before it is initialized, and no advert is requested yet.
    EXPECT_EQ(sdk.calls, (std::vector<std::string>{"key k3y-for-tests", "initialize"}));
    // The library claims to be ready from here on, so the refusals below come from the adapter not
    // having heard SdkInitialized.
    sdk.interstitialReady = sdk.rewardedReady = true;
    EXPECT_FALSE(advertiser->HasRewardedVideoAndNotCapped("Reroll")) << "nothing before the library has started";
    EXPECT_EQ(advertiser->ShowInterstitialAd("Level").value(), AdWatchResult::NotAvailable);

    Initialized();
    // The whole list is compared: one load of each kind, and a banner that is created with a clear
    // background but not shown until ShowBanner is called.
    EXPECT_EQ(sdk.calls, (std::vector<std::string>{"key k3y-for-tests", "initialize", "load interstitial inter-unit",
                                                   "load rewarded rewarded-unit", "banner banner-unit",
                                                   "banner alpha 0"}));
    EXPECT_TRUE(advertiser->HasRewardedVideoAndNotCapped("Reroll"));
    adapter->ShowBanner();
    EXPECT_TRUE(sdk.Called("show banner banner-unit"));

    // The debugger button of the debug panel reaches the library's debugger.
    container.Resolve<IAdNetworkDebugger>().ShowMediationDebugger();
    EXPECT_TRUE(sdk.Called("debugger"));
    for (const char* secret : {"k3y-for-tests", "inter-unit", "rewarded-unit", "banner-unit"})
        EXPECT_FALSE(log.Contains(secret)) << secret << " was logged";
}

TEST_F(MediationAdapter, EachShownAdvertEndsWithTheResultItsCallbacksMake) {
    InstallMediation(Keyed());
    Initialized();
    sdk.interstitialReady = sdk.rewardedReady = true;
    using C = MediationCallback;
    using K = MediationAdKind;
    // One advert from show to end: the callbacks are played in the order given, and result is what
    // the show must end with. A click outranks the reward, so clicked and then paid gives Clicked,
    // while a rewarded advert hidden without RewardReceived gives Closed.
    struct Case {
        const char* what;
        K kind;
        std::vector<C> callbacks;
        AdWatchResult result;
    } cases[] = {
        {"interstitial closed", K::Interstitial, {C::Hidden}, AdWatchResult::Watched},
        {"interstitial clicked", K::Interstitial, {C::Clicked, C::Hidden}, AdWatchResult::Clicked},
        {"interstitial not shown", K::Interstitial, {C::DisplayFailed}, AdWatchResult::Closed},
        {"interstitial lost its load", K::Interstitial, {C::LoadFailed}, AdWatchResult::NotAvailable},
        {"rewarded paid", K::Rewarded, {C::Displayed, C::RewardReceived, C::Hidden}, AdWatchResult::Watched},
        {"rewarded clicked, then paid", K::Rewarded, {C::Displayed, C::Clicked, C::RewardReceived, C::Hidden},
         AdWatchResult::Clicked},
        {"rewarded closed early", K::Rewarded, {C::Displayed, C::Hidden}, AdWatchResult::Closed},
        {"rewarded not shown", K::Rewarded, {C::DisplayFailed}, AdWatchResult::Closed},
    };
    // The cases share one installation, so each also checks that a click or a reward from the case
    // before has not leaked into the next result.
    for (const auto& c : cases) {
        signals.clear();
        const bool rewarded = c.kind == K::Rewarded;
        auto shown = rewarded ? advertiser->ShowRewardedAd("Offer") : advertiser->ShowInterstitialAd("Level");
        EXPECT_TRUE(sdk.Called(rewarded ? "show rewarded rewarded-unit Offer" : "show interstitial inter-unit Level"));
        Frames(1);
        EXPECT_FALSE(shown.ready()) << c.what << ": the advert is still on screen";
        // Played without stepping a frame, so the adapter has the callbacks but has not yet acted
        // on them.
        for (C callback : c.callbacks) sdk.Call(callback, c.kind);
        EXPECT_FALSE(shown.ready()) << c.what << ": callbacks wait for the main thread";
        Frames(2);
        ASSERT_TRUE(shown.ready()) << c.what;
        EXPECT_EQ(shown.value(), c.result) << c.what;
        // The facade reports the same result to the game.
        const std::string watched =
            std::string(rewarded ? "RewardedAdWatched Offer " : "InterstitialAdWatched Level ") +
            std::string(engine::EnumToString(c.result));
        // Searched for rather than compared as a list, because the request and start signals of
        // the same show are recorded too.
        EXPECT_NE(std::find(signals.begin(), signals.end(), watched), signals.end()) << c.what;
        Frames(400);  // past the interval between adverts and any reload
    }
}

TEST_F(MediationAdapter, AnotherShowClosesThePendingOneAndAPendingRewardedOutlivesALoadFailure) {
    engine::LogCapture log;
    InstallMediation(Keyed());
    Initialized();
    sdk.interstitialReady = sdk.rewardedReady = true;
    // Both shows go to the adapter directly. The second one ends the first as Closed inside the
    // call itself, so its result can be read without stepping a frame.
    auto inter = adapter->ShowInterstitialAd("Level");
    auto rewarded = adapter->ShowRewardedAd("Offer");
    ASSERT_TRUE(inter.ready());
    EXPECT_EQ(inter.value(), AdWatchResult::Closed);
    EXPECT_TRUE(log.Contains("currently shown ad is supposedly not over yet"));

    // Differs from the interstitial row in the table above, where a LoadFailed ends the pending
    // show as NotAvailable; a rewarded show stays open and waits for its own callbacks.
    sdk.Call(MediationCallback::LoadFailed, MediationAdKind::Rewarded);  // the next one's load
    Frames(1);
    EXPECT_FALSE(rewarded.ready());
    // Both callbacks are taken in the same frame and in this order, so the reward is already noted
    // when Hidden ends the show.
    sdk.Call(MediationCallback::RewardReceived, MediationAdKind::Rewarded);
    sdk.Call(MediationCallback::Hidden, MediationAdKind::Rewarded);
    Frames(1);
    ASSERT_TRUE(rewarded.ready());
    EXPECT_EQ(rewarded.value(), AdWatchResult::Watched);
}

TEST_F(MediationAdapter, FailedLoadsRetryAfterTwoFourAndEightSecondsAndASuccessStartsOver) {
    InstallMediation(Keyed());
    Initialized();
    ASSERT_EQ(sdk.interstitialLoads.size(), 1u);
    // Fails the current load, steps frames until the adapter asks again and returns the seconds in
    // between. The limit of 500 frames keeps a missing retry from hanging the test; the size check
    // then reports it.
    auto failAndWaitForReload = [&] {
        const size_t before = sdk.interstitialLoads.size();
        const float failedAt = engine::Time::unscaledTime();
        sdk.Call(MediationCallback::LoadFailed);
        for (int i = 0; i < 500 && sdk.interstitialLoads.size() == before; ++i) Frames(1);
        EXPECT_EQ(sdk.interstitialLoads.size(), before + 1);
        return sdk.interstitialLoads.back() - failedAt;
    };
    // The pause doubles with each failure in a row: 2, 4, then 8 seconds, which leaves the attempt
    // count at 3. Loaded sets the count back to 0, so the failure after it waits 2 seconds again.
    EXPECT_NEAR(failAndWaitForReload(), 2.1f, 0.15f);  // the failure is heard a frame later
    EXPECT_NEAR(failAndWaitForReload(), 4.1f, 0.15f);
    EXPECT_NEAR(failAndWaitForReload(), 8.1f, 0.15f);
    EXPECT_EQ(adapter->AttemptLoadInterstitial(), 3);
    sdk.Call(MediationCallback::Loaded);
    Frames(1);
    EXPECT_EQ(adapter->AttemptLoadInterstitial(), 0);
    EXPECT_NEAR(failAndWaitForReload(), 2.1f, 0.15f);

    // The pause grows no further than maxDelay.
    const std::pair<int, float> delays[] = {{0, 2}, {1, 4}, {3, 16}, {4, 32}, {5, 32}, {40, 32}};
    // The pause is two to the power of attempt + 1, held at the limit: attempt 3 gives 16, attempt
    // 4 gives 32, and attempt 5 would give 64 but stays at 32. Attempt 40 shows that a long run of
    // failures ends at the same limit.
    for (auto [attempt, seconds] : delays)
        EXPECT_EQ(AppLovinMaxAdProvider::RetryDelay(attempt, 32), seconds) << attempt;
}

TEST_F(MediationAdapter, RevenueIsHandedOnAsTheNetworksRecord) {
    InstallMediation(Keyed());
    Initialized();
    std::vector<AdRevenueInfo> paid;
    auto c = advertiser->RevenueReceived().Subscribe([&](AdRevenueInfo info) { paid.push_back(info); });
    // The strings after the ad unit come out, in order, as Source, AdNetworkPlacement, Placement
    // and CreativeId. "MAX" and "USD" are not part of the event, and the country is the one the
    // fake's CountryCode returns.
    sdk.Call(MediationCallback::RevenuePaid, MediationAdKind::Rewarded,
             {"rewarded-unit", "SomeNetwork", "net-placement", "Offer", "creative-7", 0.0125});
    sdk.Call(MediationCallback::RevenuePaid, MediationAdKind::Banner, {"banner-unit", "Other", "", "", "", -1});
    Frames(1);
    ASSERT_EQ(paid.size(), 2u);
    EXPECT_EQ(paid[0].Network, "MAX");
    EXPECT_EQ(paid[0].Source, "SomeNetwork");
    EXPECT_EQ(paid[0].Placement, "Offer");
    EXPECT_EQ(paid[0].CreativeId, "creative-7");
    EXPECT_EQ(paid[0].AdNetworkPlacement, "net-placement");
    EXPECT_EQ(paid[0].Format, AdFormat::Rewarded);
    EXPECT_DOUBLE_EQ(paid[0].Value, 0.0125);
    EXPECT_EQ(paid[0].Currency, "USD");
    EXPECT_EQ(paid[0].Country, "NL");
    EXPECT_EQ(paid[1].Format, AdFormat::Banner);
    // The record for -1 is still handed on, with its value raised to 0; it is not dropped.
    EXPECT_EQ(paid[1].Value, 0) << "a negative figure earned nothing";
}

TEST_F(MediationAdapter, WithoutAKeyNothingStartsAndWithoutAnAdUnitThatKindIsNeverLoaded) {
    {
        engine::LogCapture log;
        AppLovinMaxSettings keyless = Keyed();
        keyless.SdkKey.clear();
        InstallMediation(keyless);
        sdk.interstitialReady = sdk.rewardedReady = true;
        sdk.Call(MediationCallback::SdkInitialized);  // a library that starts anyway is not listened to
        Frames(1);
        // Empty means that not even the key or the initialization was passed to the library.
        EXPECT_TRUE(sdk.calls.empty());
        EXPECT_FALSE(advertiser->HasRewardedVideoAndNotCapped("Offer"));
        EXPECT_FALSE(advertiser->HasInterstitialAndNotCapped("Level"));
        // The result is read straight away: without a key the show ends inside the call.
        EXPECT_EQ(advertiser->ShowRewardedAd("Offer").value(), AdWatchResult::NotAvailable);
        Frames(1);
        EXPECT_TRUE(log.Contains("has no SdkKey"));
    }
}

TEST_F(MediationAdapter, AnEmptyAdUnitIsReportedOnceAndItsKindStaysUnavailable) {
    engine::LogCapture log;
    AppLovinMaxSettings partial = Keyed();
    partial.AndroidRewardedAdUnitId.clear();
    partial.AndroidBannerAdUnitId.clear();
    InstallMediation(partial);
    Initialized();
    sdk.rewardedReady = true;
    // A count of 1 rather than a plain search, so that repeating the message would fail too.
    EXPECT_EQ(log.CountContaining("Rewarded AdUnitId Is Empty"), 1);
    EXPECT_EQ(log.CountContaining("Banner AdUnitId Is Empty"), 1);
    // The trailing space matters: a load with an empty id would be recorded as exactly "load
    // rewarded ", and the banner check below works the same way.
    EXPECT_FALSE(sdk.Called("load rewarded "));
    EXPECT_FALSE(advertiser->HasRewardedVideoAndNotCapped("Offer"));
    adapter->ShowBanner();
    EXPECT_FALSE(sdk.Called("show banner "));
}

TEST_F(MediationAdapter, CallbacksFromTheLibrarysThreadsAreTakenOnTheMainThread) {
    InstallMediation(Keyed());
    // Joined at once, so the callback has been delivered in full before the main thread looks, and
    // the check below does not depend on timing.
    std::thread([this] { sdk.Call(MediationCallback::SdkInitialized); }).join();
    EXPECT_FALSE(sdk.Called("load interstitial inter-unit")) << "nothing runs on the library's thread";
    Frames(1);
    EXPECT_TRUE(sdk.Called("load interstitial inter-unit"));

    sdk.rewardedReady = true;
    auto shown = advertiser->ShowRewardedAd("Offer");
    std::vector<std::thread> threads;
    // Each thread is joined before the next starts, which fixes the order as reward, then Hidden.
    // The other way round, the show would be closed before its reward arrived.
    threads.emplace_back([this] { sdk.Call(MediationCallback::RewardReceived, MediationAdKind::Rewarded); });
    threads.front().join();
    threads.emplace_back([this] { sdk.Call(MediationCallback::Hidden, MediationAdKind::Rewarded); });
    threads.back().join();
    Frames(2);
    ASSERT_TRUE(shown.ready());
    EXPECT_EQ(shown.value(), AdWatchResult::Watched);

    // The library may call back after the game has let the adapter go: the call finds nobody.
    AppLovinMaxSettings settings = Keyed();
    FakeMediationSdk other;
    IMediationSdk::Listener late;
    {
        // Built outside the container so that the test decides when it is destroyed, which is at
        // the closing brace below.
        AppLovinMaxAdProvider gone(other, settings);
        gone.Start();
        // This copy stands for a callback the library has already picked up; clearing the
        // library's listener does not reach it.
        late = other.Current();
        ASSERT_TRUE(late);
    }
    // The adapter takes its listener back when it is destroyed. The call after this goes through
    // the earlier copy, which must return without touching the destroyed adapter.
    EXPECT_FALSE(other.Current());
    std::thread([&late] { late(MediationEvent{MediationCallback::Hidden, MediationAdKind::Rewarded, {}, {}}); }).join();
}

}  // namespace
