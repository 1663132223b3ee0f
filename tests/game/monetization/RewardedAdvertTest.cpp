/*
 * Follows rewarded adverts through the facade and its placeholder backend, from availability to
 * result and reward. A test installs the stack, waits until the placeholder is ready, shows an
 * advert, presses one of its buttons and steps frames until the result arrives. The window appears
 * and goes in later frames, so the checks on it come after Frames. The signals list shows what the
 * game was told along the way. Further tests cover the exempt player, the interval that holds back
 * interstitials, a backend bound beforehand and the debug options.
 */
#include "tests/game/monetization/AdsFixture.h"

#include "engine/canvas/Graphic.h"
#include "game/ads/AdsInstaller.h"
#include "game/foundation/debug/DebugOptions.h"

#include <algorithm>

using namespace game;
using adstest::AdsFixture;

namespace {

TEST(AdWatchResultReward, GrantedForWatchedClickedAndExempt) {
    struct Case {
        AdWatchResult result;
        bool rewarded;
    } cases[] = {{AdWatchResult::Watched, true},
                 {AdWatchResult::Closed, false},
                 {AdWatchResult::NotAvailable, false},
                 {AdWatchResult::Disabled, true},
                 {AdWatchResult::Clicked, true}};
    // Disabled counts as earned, so a player exempt from adverts still gets the reward; Closed and
    // NotAvailable give nothing.
    for (auto c : cases) EXPECT_EQ(ShouldReceivedReward(c.result), c.rewarded) << engine::EnumToString(c.result);
}

class RewardedAdvert : public AdsFixture {};

TEST_F(RewardedAdvert, PlaceholderIsReadyOnlyAfterItsStartDelay) {
    Install();
    EXPECT_FALSE(advertiser->HasRewardedVideoAndNotCapped("MoneyCase"));
    int raised = 0;
    // Adds 1 for a rise and 100 for a fall, so a sum of 1 proves one rise and no fall; a rise
    // followed by a fall would give 101.
    auto c = advertiser->RewardedAdAvailabilityChanged().Subscribe([&](bool now) { raised += now ? 1 : 100; });
    WaitUntilReady();
    EXPECT_TRUE(advertiser->HasRewardedVideoAndNotCapped("MoneyCase"));
    EXPECT_EQ(raised, 1);
    // Each availability question is itself reported, first with "no" and then with "yes".
    EXPECT_EQ(signals,
              (std::vector<std::string>{"RewardedAdRequested MoneyCase no", "RewardedAdRequested MoneyCase yes"}));
}

TEST_F(RewardedAdvert, WatchAndCancelEndTheAdvertWithTheirResults) {
    Install();
    WaitUntilReady();
    struct Case {
        const char* button;
        AdWatchResult result;
    } cases[] = {{"Watch", AdWatchResult::Watched}, {"Cancel", AdWatchResult::Closed}};
    // Both cases run on one installation with no wait between them: a rewarded advert may follow
    // another at once, unlike an interstitial.
    for (auto c : cases) {
        signals.clear();
        auto shown = advertiser->ShowRewardedAd("PermanentBoosterReroll");
        Frames(1);
        ASSERT_NE(provider->Window(), nullptr);
        EXPECT_EQ(provider->Window()->transform().Find("Placement")->gameObject().GetComponent<engine::Text>()->text(),
                  "PermanentBoosterReroll");
        EXPECT_TRUE(provider->Window()->transform().Find("Rewarded")->gameObject().activeSelf());
        EXPECT_FALSE(shown.ready());
        Press(c.button);
        Frames(2);
        ASSERT_TRUE(shown.ready()) << c.button;
        EXPECT_EQ(shown.value(), c.result);
        EXPECT_EQ(provider->Window(), nullptr) << "the placeholder is gone";
        EXPECT_EQ(signals, (std::vector<std::string>{
                               "RewardedAdStarted PermanentBoosterReroll",
                               "RewardedAdWatched PermanentBoosterReroll " + engine::EnumToString(c.result)}));
    }
}

TEST_F(RewardedAdvert, ExemptPlayerGetsTheRewardWithoutAnAdvert) {
    Install();
    // WaitUntilReady is left out on purpose of the check: the exemption answers yes while the
    // placeholder is not ready yet, and the show ends without a frame being stepped.
    container.Resolve<IAdDisabler>().RemoveRewardedAds();
    EXPECT_TRUE(advertiser->HasRewardedVideoAndNotCapped("MoneyCase"));
    auto shown = advertiser->ShowRewardedAd("MoneyCase");
    ASSERT_TRUE(shown.ready());
    EXPECT_EQ(shown.value(), AdWatchResult::Disabled);
    EXPECT_TRUE(ShouldReceivedReward(shown.value()));
    EXPECT_EQ(provider->Window(), nullptr);
    EXPECT_TRUE(signals.empty());
}

TEST_F(RewardedAdvert, PlaceholderDestroyedWithoutAChoiceEndsAsClosed) {
    Install();
    WaitUntilReady();
    auto shown = advertiser->ShowRewardedAd("MoneyCase");
    Frames(1);
    ASSERT_NE(provider->Window(), nullptr);
    // The window goes without Watch or Cancel being pressed; the show must still end, or its
    // caller would wait for good.
    engine::Destroy(&provider->Window()->gameObject());
    Frames(2);
    ASSERT_TRUE(shown.ready());
    EXPECT_EQ(shown.value(), AdWatchResult::Closed);
}

TEST_F(RewardedAdvert, AnAdvertHoldsBackInterstitialsForTheInterval) {
    Install();
    WaitUntilReady();
    // The second argument is the level number: 2 is refused and 3 is let through.
    EXPECT_FALSE(advertiser->HasInterstitialAndNotCapped("LevelCompleted", 2)) << "below the level gate";
    EXPECT_TRUE(advertiser->HasInterstitialAndNotCapped("LevelCompleted", 3));
    auto shown = advertiser->ShowRewardedAd("MoneyCase");
    Frames(1);
    Press("Watch");
    Frames(2);
    // Cleared so that the check below sees just the signals of the capped question, which must
    // raise none.
    signals.clear();
    EXPECT_FALSE(advertiser->HasInterstitialAndNotCapped("LevelCompleted", 3));
    EXPECT_TRUE(signals.empty()) << "a capped gate asks nobody";
    Frames(300);
    EXPECT_TRUE(advertiser->HasInterstitialAndNotCapped("LevelCompleted", 3));
}

TEST_F(RewardedAdvert, ARealBackendBoundFirstKeepsThePlaceholderOut) {
    // A type of its own, so that the cast below can tell this provider from the placeholder.
    struct Network : FakeAdsProvider {
        using FakeAdsProvider::FakeAdsProvider;
    };
    // Static because the container belongs to the fixture and still holds the provider after the
    // test body has ended.
    static FakeAdsSettings settings;
    static FakeAdsStatus status;
    // Has to come before Install, which binds the placeholder and its status when no provider is
    // there.
    container.Bind<IAdProvider>().FromInstance(std::make_shared<Network>(settings, status));
    Install();
    EXPECT_EQ(dynamic_cast<Network*>(&container.Resolve<IAdProvider>()), provider);
    EXPECT_FALSE(container.HasBinding<FakeAdsStatus>());
}

}  // namespace

namespace {

// The facade's debug options: the switches start from the config and turn their adverts off, and the
// test buttons show the placeholder.
TEST_F(RewardedAdvert, ItsDebugOptionsSwitchAndShowAdverts) {
    // The option lists are bound ahead of the advert stack, and the initializer gets its
    // dependencies before Prepare; the lists are read after that.
    game::BindDebugOptions(container);
    Install();
    auto initializer = game::AdsInstaller().GetModuleInitializer();
    initializer->InjectDependencies(container);
    initializer->Prepare();
    auto& toggles = container.Resolve<game::ToggleOptions>().Options;
    auto& invokables = container.Resolve<game::InvokableOptions>().Options;
    ASSERT_EQ(toggles.size(), 2u);
    ASSERT_EQ(invokables.size(), 2u);
    EXPECT_EQ(toggles[0]->Name(), "Interstitials enabled");
    EXPECT_EQ(toggles[1]->Name(), "Rewarded enabled");
    EXPECT_EQ(invokables[0]->Name(), "Ad banner control");
    EXPECT_EQ(invokables[1]->Name(), "Show interstitial and rewarded");
    WaitUntilReady();
    // Asked without a level number, so the switch is what decides the answers here.
    EXPECT_TRUE(advertiser->HasInterstitialAndNotCapped("TestInter"));
    toggles[0]->SetValue(false);
    EXPECT_FALSE(advertiser->HasInterstitialAndNotCapped("TestInter"));
    // Switched back on, so that the test button below runs with both kinds enabled.
    toggles[0]->SetValue(true);
    signals.clear();
    invokables[1]->InvocationsList[1].OnInvoked();  // "Show rewarded"
    EXPECT_NE(std::find(signals.begin(), signals.end(), "RewardedAdStarted TestRewarded"), signals.end())
        << ::testing::PrintToString(signals);
}

}  // namespace
