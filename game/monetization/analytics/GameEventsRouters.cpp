/*
 * Translates game and ad signals into named analytics events through two routers.
 * VantrelGameEventsRouter reports level starts, level finishes and ads, building a common set of
 * parameters for each kind; GameAnalyticEventsRouter reports single actions, purchases and frame
 * times. A level finish can also cross from one run to the next: a pause during a level stores a
 * flag and the playtime, a resume or a sent finish clears the flag, and a flag still set at the
 * next start is sent as "game_closed" once a level is built.
 */
#include "game/monetization/analytics/GameEventsRouters.h"

#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/platform/Reachability.h"
#include "game/ads/AdsConfig.h"
#include "game/construction/building/BuildingLevelDesignSelection.h"
#include "game/construction/building/BuildingSignals.h"
#include "game/construction/floors/BuildingLevel.h"
#include "game/construction/floors/BuildingLevelBase.h"
#include "game/economy/shop/HearthwickShopSignals.h"
#include "game/economy/shop/LShopItem.h"
#include "game/economy/shop/ShopItemsOffer.h"
#include "game/foundation/app/GameStartedAwaiter.h"
#include "game/foundation/levels/LevelProvider.h"
#include "game/foundation/levels/LevelSignals.h"
#include "game/foundation/levels/LevelStateProvider.h"
#include "game/foundation/timers/TimeCounterService.h"
#include "game/foundation/values/ApplicationEventsTracker.h"
#include "game/residents/bots/BotSignals.h"
#include "game/screens/gamewindows/MoneyCaseWindow.h"
#include "game/screens/gamewindows/OfferWindows.h"
#include "game/unit/player/PlayerSignals.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

namespace game {

namespace AdExt {

// Only the case changes: "Shop_Bonus" becomes "shop_bonus", while spaces, digits and non-ASCII
// bytes stay as they are.
std::string ToVantrelId(const std::string& name) {
    std::string lower = name;
    // Culture-free: only ASCII letters change.
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

std::string ToVantrelId(AdWatchResult result) {
    switch (result) {
        case AdWatchResult::Watched:
            return "watched";
        case AdWatchResult::Clicked:
            return "clicked";
        // Any result other than the two above is reported as canceled, including a value added to
        // the enum later.
        default:
            return "canceled";
    }
}

std::string ToVantrelId(bool value) { return value ? "true" : "false"; }

}  // namespace AdExt

namespace {

// The last part of a template path, as the object built from it is named.
std::string TemplateName(const std::string& path) {
    // "Levels/Area_03" gives "Area_03"; a path without a slash is returned whole.
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Drops the fraction, so 59.9 gives 59. Zero, negative, infinite and NaN times give 0.
int WholeSeconds(float seconds) {
    if (!std::isfinite(seconds) || seconds <= 0) return 0;
    // The largest int becomes 2147483648 as a float, one more than an int can hold. Converting
    // such a value is undefined, so it is capped before the cast.
    if (seconds >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(seconds);
}

}  // namespace

VantrelGameEventsRouter::VantrelGameEventsRouter(engine::di::Container& c) {
    Analytics = c.TryResolve<IAnalytics>();
    SignalBus = c.TryResolve<engine::di::SignalBus>();
    LevelProvider = c.TryResolve<ILevelProvider>();
    AttemptProvider = c.TryResolve<IAttemptProvider>();
    TimeCounterService = c.TryResolve<ITimeCounterService>();
    ApplicationEventsTracker = c.TryResolve<IApplicationEventsTracker>();
    LevelStateProvider = c.TryResolve<ILevelStateProvider>();
    GameStartedAwaiter = c.TryResolve<IGameStartedAwaiter>();
    // Without an AdsConfig the capping keeps the default of its declaration.
    if (auto* ads = c.TryResolve<AdsConfig>()) GlobalTimeCapping = ads->GlobalTimeCapping;
}

void VantrelGameEventsRouter::Subscribe() {
    if (!SignalBus) return;
    auto& bus = *SignalBus;
    On<LevelStarted>(bus, subscriptions_, [this] { OnLevelStarted(); });
    // A failed level always reports progress 0 and a won one 100; no partial progress is worked
    // out.
    On<LevelFailing>(bus, subscriptions_, [this] { SendLevelFinish("fail", LevelTime(), 0); });
    On<LevelCompleting>(bus, subscriptions_, [this] { SendLevelFinish("win", LevelTime(), 100); });
    On<RewardedAdRequested>(bus, subscriptions_, [this](const RewardedAdRequested& s) { OnRewardedRequested(s); });
    On<InterstitialAdRequested>(bus, subscriptions_,
                                [this](const InterstitialAdRequested& s) { OnInterstitialRequested(s); });
    On<RewardedAdStarted>(bus, subscriptions_, [this](const RewardedAdStarted& s) {
        SendAdEvent("video_ads_started", "rewarded", s.placement, "start");
    });
    On<InterstitialAdStarted>(bus, subscriptions_, [this](const InterstitialAdStarted& s) {
        SendAdEvent("video_ads_started", "interstitial", s.placement, "start");
    });
    On<RewardedAdWatched>(bus, subscriptions_, [this](const RewardedAdWatched& s) {
        SendAdEvent("video_ads_watch", "rewarded", s.placement, AdExt::ToVantrelId(s.result));
    });
    On<InterstitialAdWatched>(bus, subscriptions_, [this](const InterstitialAdWatched& s) {
        SendAdEvent("video_ads_watch", "interstitial", s.placement, AdExt::ToVantrelId(s.result));
    });
    // A finish saved by a run that closed before any level was built waits for the first built level.
    On<LevelReadyToStart>(bus, subscriptions_, [this] {
        // LevelReadyToStart comes for later levels too; the flag limits the retry to a finish that
        // is still waiting.
        if (savedFinishPending_) TryFireSavedEvents();
    });

    // These have to exist before the two registrations below, since OnApplicationPause and
    // TryFireSavedEvents return without doing anything while the flag object is null. The key
    // strings tie the values to what an earlier run stored, so renaming one loses a finish still
    // waiting.
    shouldSendFinishEvent_ = std::make_unique<StoredValue<bool>>("send_finish_event", false);
    lastLevelPlaytime_ = std::make_unique<StoredValue<int>>("last_level_playtime", 0);
    if (ApplicationEventsTracker)
        subscriptions_.Add(
            ApplicationEventsTracker->ApplicationPause().Subscribe([this](bool p) { OnApplicationPause(p); }));
    if (GameStartedAwaiter) GameStartedAwaiter->ExecuteAfterGameStarted([this] { TryFireSavedEvents(); });
}

void VantrelGameEventsRouter::Unsubscribe() { subscriptions_.Clear(); }

bool VantrelGameEventsRouter::LevelRunning() const {
    if (!LevelStateProvider) return false;
    // The test uses the numeric values of LevelState, with both ends included. Renumbering the
    // enum or adding states changes which of them count as a running level, and with that when a
    // pause saves a finish.
    const int state = static_cast<int>(LevelStateProvider->CurrentState());
    return state >= 8 && state <= 63;
}

int VantrelGameEventsRouter::LevelTime() const {
    return TimeCounterService ? WholeSeconds(TimeCounterService->LevelTimeCounter().Time()) : 0;
}

// Builds the fields shared by level_start and level_finish. Each has a fallback, so the full set
// goes out even with no provider or level: number and count 0, an empty name, and "false" for
// level_random.
AnalyticsParameters VantrelGameEventsRouter::LevelParameters() const {
    AnalyticsParameters p;
    std::shared_ptr<const Level> level = LevelProvider ? LevelProvider->CurrentLevel() : nullptr;
    p.Set("level_number", LevelProvider ? LevelProvider->CurrentLevelNumber() : 0);
    // The level is named after its area template, in lower case: "Levels/Area_03" is sent as
    // "area_03".
    p.Set("level_name", AdExt::ToVantrelId(level ? TemplateName(level->LevelAreaPrefab().path) : std::string()));
    p.Set("level_count", AttemptProvider ? AttemptProvider->OverallStartedLevels() : 0);
    p.Set("level_diff", std::string("default"));
    // Sent as the text "true" or "false", not as a bool.
    p.Set("level_random", AdExt::ToVantrelId(level && level->Order.Type == LevelOrderType::Randomized));
    p.Set("level_type", std::string("normal"));
    p.Set("game_mode", std::string("normal"));
    return p;
}

void VantrelGameEventsRouter::OnLevelStarted() { TrackGameEvent("level_start", LevelParameters()); }

void VantrelGameEventsRouter::SendLevelFinish(const std::string& result, int time, int progress) {
    AnalyticsParameters p = LevelParameters();
    p.Set("result", result);
    p.Set("time", time);
    p.Set("progress", progress);
    p.Set("continue", 0);
    TrackGameEvent("level_finish", p);
    // The finish is now reported, so a flag left from a pause is cleared; otherwise the next start
    // would report the same level again as "game_closed".
    if (shouldSendFinishEvent_) shouldSendFinishEvent_->SetValue(false);
}

void VantrelGameEventsRouter::OnApplicationPause(bool paused) {
    const LevelState state = LevelStateProvider ? LevelStateProvider->CurrentState() : LevelState::None;
    // The state is logged by its name from kLevelStateNames, or as its number when the table has
    // no entry for it.
    engine::Log::Info("Check send level finish: IsPaused: {0} State: {1}", paused ? "True" : "False", [&] {
        for (const auto& [name, value] : kLevelStateNames)
            if (value == state) return std::string(name);
        return std::to_string(static_cast<int>(state));
    }());
    // Outside a running level a pause stores nothing and a resume clears nothing.
    if (!LevelRunning() || !shouldSendFinishEvent_) return;
    if (paused) {
        engine::Log::Info("Should send level finish in next session");
        // If the game is closed while paused, these two values are all that the next run has to go
        // on. A pause 125.7 seconds into the level stores 125.
        shouldSendFinishEvent_->SetValue(true);
        lastLevelPlaytime_->SetValue(LevelTime());
    } else if (shouldSendFinishEvent_->Value()) {
        engine::Log::Info("Should`nt send level finish in next session");
        shouldSendFinishEvent_->SetValue(false);
    }
}

// Runs once the game has started, and again from LevelReadyToStart while a finish is waiting. The
// stored flag stays set until the event is sent, so closing the game before a level is built only
// puts the report off to another run.
void VantrelGameEventsRouter::TryFireSavedEvents() {
    if (!shouldSendFinishEvent_) return;
    const bool send = shouldSendFinishEvent_->Value();
    // A retry skips this message, which the first attempt has already logged.
    if (!savedFinishPending_) engine::Log::Info("Should send level finish: {}", send ? "True" : "False");
    savedFinishPending_ = false;
    if (!send) return;
    // Without a built level the report would name no level: it keeps its flag until one is built.
    if (!LevelProvider || !LevelProvider->CurrentLevel()) {
        savedFinishPending_ = true;
        return;
    }
    // Only the time comes from the earlier run; the level fields are read from the level that is
    // built now. SendLevelFinish then clears the stored flag.
    SendLevelFinish("game_closed", lastLevelPlaytime_->Value(), 0);
}

void VantrelGameEventsRouter::SendAdEvent(const std::string& event, const std::string& adType,
                                          const std::string& placement, const std::string& result) {
    AnalyticsParameters p;
    p.Set("ad_type", adType);
    p.Set("placement", AdExt::ToVantrelId(placement));
    p.Set("result", result);
    // HasInternet, when set, replaces the platform's own check. The answer is sent as text.
    p.Set("connection", AdExt::ToVantrelId(HasInternet ? HasInternet() : engine::InternetReachable()));
    TrackGameEvent(event, p);
}

void VantrelGameEventsRouter::OnInterstitialRequested(const InterstitialAdRequested& signal) {
    const auto now = Now();
    // Holds back a run of "not available" requests. One is reported if it is the first, if an ad
    // is available now or was at the last report, or if more than GlobalTimeCapping seconds have
    // passed since that report. With a capping of 30, failures at 0, 10, 25 and 31 seconds are
    // reported at 0 and 31.
    const bool report = !lastInterAdRequested_ || signal.isAdAvailable || lastInterAdRequested_->isAdAvailable ||
                        std::chrono::duration<double>(now - lastInterAdRequestedTime_).count() > GlobalTimeCapping;
    if (!report) return;
    SendAdEvent("video_ads_available", "interstitial", signal.placement,
                signal.isAdAvailable ? "success" : "not_available");
    // Only a reported request is remembered. Storing the dropped ones as well would move the time
    // forward on each try, and frequent requests could then stay silent for good.
    lastInterAdRequested_ = signal;
    lastInterAdRequestedTime_ = now;
}

void VantrelGameEventsRouter::OnRewardedRequested(const RewardedAdRequested& signal) {
    // A repeat is the same placement with no ad twice in a row, however much time lies between.
    // Failures for A, A, B, A report the first, third and fourth, because B replaced A as the last
    // request.
    const bool repeated = lastRewardedAdRequested_ && lastRewardedAdRequested_->placement == signal.placement &&
                          !lastRewardedAdRequested_->isAdAvailable && !signal.isAdAvailable;
    // Stored even when the request is dropped, unlike the interstitial case, since no time is
    // measured here.
    lastRewardedAdRequested_ = signal;
    if (repeated) return;
    SendAdEvent("video_ads_available", "rewarded", signal.placement,
                signal.isAdAvailable ? "success" : "not_available");
}

// Each link from the level to its chosen design may be missing, and a gap anywhere counts as an
// ordinary floor.
std::string GameAnalyticEventsRouter::FloorEventName(const BuildingLevel* level) {
    const BuildingLevelBase* base = level ? level->Base.Get() : nullptr;
    const BuildingLevelDesignSelection* selection = base ? base->DesignSelection.Get() : nullptr;
    const bool premium = selection && selection->SelectedDesign && selection->SelectedDesign->Premium;
    return premium ? "premium_floor_built" : "floor_built";
}

// Purchases share one event name, and the key becomes the name of a parameter set to true: opening
// the shop sends {"open_shop": true}.
void GameAnalyticEventsRouter::Purchase(const std::string& key) {
    AnalyticsParameters p;
    p.Set(key, true);
    TrackGameEvent(purchasesEventName, p);
}

void GameAnalyticEventsRouter::Subscribe() {
    if (!SignalBus) return;
    auto& bus = *SignalBus;
    // The handlers below capture these two helpers by value, because they run after Subscribe has
    // returned.
    auto offerKind = [](bool forced) { return std::string(forced ? "forced" : "offer"); };
    auto storeId = [](const LShopItem* item) { return item ? item->Id() : std::string(); };
    On<BuildingLevelCompleted>(bus, subscriptions_, [this](const BuildingLevelCompleted& s) {
        TrackGameEvent(FloorEventName(s.BuildingLevel));
    });
    On<PlayerChargedCar>(bus, subscriptions_, [this] { TrackGameEvent("car_charged"); });
    On<BuildingBoosterButtonClicked>(bus, subscriptions_, [this] { TrackGameEvent("button_vip_hammer"); });
    On<AutoBuilderButtonClicked>(bus, subscriptions_, [this] { TrackGameEvent("button_builder"); });
    On<AutoBuilderWindowClosed>(bus, subscriptions_, [this](const AutoBuilderWindowClosed& s) {
        TrackGameEvent(s.AcceptedOffer ? "offer_accepted_builder" : "refuse_builder");
    });
    On<BuildingBoosterActivateWindowClosed>(bus, subscriptions_, [this](const BuildingBoosterActivateWindowClosed& s) {
        TrackGameEvent(s.AcceptedOffer ? "offer_accepted_vip_hammer" : "refuse_vip_hammer");
    });
    On<MoneyCaseWindowClosed>(bus, subscriptions_, [this](const MoneyCaseWindowClosed& s) {
        TrackGameEvent(s.AcceptedOffer ? "offer_accepted_money" : "refuse_money");
    });
    On<BotBuy>(bus, subscriptions_, [this] { TrackGameEvent("henchman_hired"); });
    // Despite the event's name the values are frame lengths in milliseconds, so a steady 60 frames
    // a second shows as about 16.7 and lower is better.
    On<FPSAnalyzed>(bus, subscriptions_, [this](const FPSAnalyzed& s) {
        AnalyticsParameters p;
        p.Set("avgFrameLength", s.AvgFrameLenght);
        p.Set("maxFrameLenght", s.MaxFrameLenght);
        p.Set("medFrameLenght", s.MedianFrameLenght);
        p.Set("percentile_80", s.PercentileFrameLenght80);
        p.Set("percentile_95", s.PercentileFrameLenght95);
        TrackGameEvent("FPS", p);
    });
    On<ShopWindowOpened>(bus, subscriptions_, [this] { Purchase("open_shop"); });
    // The item's id ends the key, so "gems" gives "buy_shop_gems"; with no item the key stops
    // after the last underscore.
    On<ShopItemBoughtSucceeded>(bus, subscriptions_, [this, storeId](const ShopItemBoughtSucceeded& s) {
        Purchase("buy_shop_" + storeId(s.ShopItem));
    });
    // The key tells how the window came up: an offer with the id "starter" gives
    // "open_forced_starter" when forced and "open_offer_starter" otherwise.
    On<OfferWindowOpened>(bus, subscriptions_, [this, offerKind](const OfferWindowOpened& s) {
        Purchase("open_" + offerKind(s.Forced) + "_" + (s.Offer ? s.Offer->Id : std::string()));
    });
    // Opening used the id of the offer, while buying uses the id of the shop item, so the two keys
    // match only where those ids are equal.
    On<OfferItemBoughtSucceeded>(bus, subscriptions_, [this, offerKind, storeId](const OfferItemBoughtSucceeded& s) {
        Purchase("buy_" + offerKind(s.Forced) + "_" + storeId(s.ShopItem));
    });
}

void GameAnalyticEventsRouter::Unsubscribe() { subscriptions_.Clear(); }

}  // namespace game
