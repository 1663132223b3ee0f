#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/ads/FakeAdsWindow.h"
#include "game/ads/IAdvertiser.h"

#include <optional>

namespace game {

// "Settings/FakeAdsSettings": the placeholder window's template.
struct FakeAdsSettings {
    engine::TemplateRef FakeAdsWindowPrefab{"UI/FakeAdsWindow"};

    template <class R>
    static void Reflect(R& r) {
        r.Field("FakeAdsWindowPrefab", &FakeAdsSettings::FakeAdsWindowPrefab);
    }
};

// Adverts become ready a few real-time seconds after start, as a network's first load would.
class FakeAdsStatus {
public:
    float initDelay = 4;
    static FakeAdsStatus* EditorInstance;

    ~FakeAdsStatus() {
        if (EditorInstance == this) EditorInstance = nullptr;
    }
    void Start();
    bool IsReady() const;

private:
    std::optional<float> startedAt_;
};

// The backend of builds without an advert network: every advert is a placeholder window that the
// tester watches or cancels, so the whole advert flow (gates, rewards, signals) runs without an SDK.
class FakeAdsProvider : public IAdProvider {
public:
    FakeAdsProvider(const FakeAdsSettings& settings, FakeAdsStatus& status) : settings_(settings), Status(status) {}

    void Start() override { Status.Start(); }
    bool HasRewardedVideos() const override { return Status.IsReady(); }
    bool HasInterstitialVideos() const override { return Status.IsReady(); }
    bool HasRewardedVideoAndNotCapped(const std::string&) override { return Status.IsReady(); }
    bool HasInterstitialAndNotCapped(const std::string&) override { return Status.IsReady(); }
    // Never raised: the placeholder has no availability changes and earns nothing.
    engine::Event<bool>& RewardedAdAvailabilityChanged() override { return rewardedChanged_; }
    engine::Event<bool>& InterstitialAdAvailabilityChanged() override { return interstitialChanged_; }
    engine::Event<AdRevenueInfo>& RevenueReceived() override { return revenue_; }
    engine::Future<AdWatchResult> ShowInterstitialAd(const std::string& placement) override {
        return ShowPlaceholder(placement, false);
    }
    engine::Future<AdWatchResult> ShowRewardedAd(const std::string& placement) override {
        return ShowPlaceholder(placement, true);
    }
    void ShowBanner() override {}
    void HideBanner() override {}

    // The placeholder on screen, if any.
    FakeAdsWindow* Window() const { return window_.Get(); }

private:
    engine::Future<AdWatchResult> ShowPlaceholder(const std::string& placement, bool rewarded);

    const FakeAdsSettings& settings_;
    FakeAdsStatus& Status;
    engine::Event<bool> rewardedChanged_, interstitialChanged_;
    engine::Event<AdRevenueInfo> revenue_;
    engine::Ref<FakeAdsWindow> window_;
};

}  // namespace game
