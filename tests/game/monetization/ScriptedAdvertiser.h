/*
 * Stands in for an advert network so that a test can decide both availability and outcome.
 * Rewarded queries read one flag, while interstitials are reported as absent and banner calls do
 * nothing. Showing a rewarded advert records its placement, then settles a fresh future at once or
 * leaves it open, depending on the scripted answer. The case table pairs such settings with the
 * expected payout.
 */
#pragma once

#include "game/ads/IAdvertiser.h"

#include <optional>
#include <string>
#include <vector>

namespace adstest {

// An advert network that answers what the test says, when the test says.
struct ScriptedAdvertiser : game::IAdvertiser {
    bool available = true;
    // Read at the moment of showing. When it is empty, nothing here sets pending, so the outcome
    // stays open until the test sets it.
    std::optional<game::AdWatchResult> answer = game::AdWatchResult::Watched;
    std::vector<std::string> shown;
    engine::Future<game::AdWatchResult> pending;

    bool HasRewardedVideos() const override { return available; }
    bool HasInterstitialVideos() const override { return false; }
    bool HasRewardedVideoAndNotCapped(const std::string&) override { return available; }
    bool HasInterstitialAndNotCapped(const std::string&) override { return false; }
    bool HasInterstitialAndNotCapped(const std::string&, int) override { return false; }
    // Rewarded and interstitial availability share one event, so raising it reaches the listeners
    // of both.
    engine::Event<bool>& RewardedAdAvailabilityChanged() override { return changed; }
    engine::Event<bool>& InterstitialAdAvailabilityChanged() override { return changed; }
    engine::Event<game::AdRevenueInfo>& RevenueReceived() override { return revenue; }
    engine::Future<game::AdWatchResult> ShowInterstitialAd(const std::string&) override { return {}; }
    engine::Future<game::AdWatchResult> ShowRewardedAd(const std::string& placement) override {
        shown.push_back(placement);
        // Replaced before the answer is applied, so a second show doesn't start from the first
        // one's result. Availability isn't checked here: a call made while available is false is
        // still recorded and answered.
        pending = {};
        if (answer) pending.Set(*answer);
        return pending;
    }
    void ShowBanner() override {}
    void HideBanner() override {}

    engine::Event<bool> changed;
    engine::Event<game::AdRevenueInfo> revenue;
};

// Every way a rewarded advert can end, and whether the offer behind it pays: the table each rewarded
// offer is tested against.
struct RewardedAdvertCase {
    const char* what;
    bool available;
    game::AdWatchResult result;
    bool rewarded;
};
// In the last row the result is Watched yet nothing is paid, because available is false: an offer
// that looked at the result alone would fail it.
inline constexpr RewardedAdvertCase kRewardedAdvertCases[] = {
    {"watched", true, game::AdWatchResult::Watched, true},
    {"clicked through", true, game::AdWatchResult::Clicked, true},
    {"exempt from adverts", true, game::AdWatchResult::Disabled, true},
    {"closed early", true, game::AdWatchResult::Closed, false},
    {"failed to show", true, game::AdWatchResult::NotAvailable, false},
    {"no advert to show", false, game::AdWatchResult::Watched, false},
};

}  // namespace adstest
