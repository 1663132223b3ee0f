#pragma once

#include "engine/core/Event.h"
#include "game/ads/AdWatchResult.h"
#include "game/ads/AdsSignals.h"
#include "game/foundation/values/StoredValue.h"
#include "game/monetization/analytics/AnalyticEventsRouter.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine::di {
class Container;
class SignalBus;
}  // namespace engine::di

namespace game {

class ILevelProvider;
class IAttemptProvider;
class ITimeCounterService;
class IApplicationEventsTracker;
class ILevelStateProvider;
class IGameStartedAwaiter;
class BuildingLevel;

// Names and results as the analytics services take them.
namespace AdExt {
std::string ToVantrelId(const std::string& name);
std::string ToVantrelId(AdWatchResult result);
std::string ToVantrelId(bool value);
}  // namespace AdExt

// The level cycle and the advert funnel. A level that was still running when the game was paused for
// the last time is reported finished ("game_closed") at the next start.
class VantrelGameEventsRouter : public GameTagsEventsRouter {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    VantrelGameEventsRouter() = default;
    explicit VantrelGameEventsRouter(engine::di::Container& container);

    engine::di::SignalBus* SignalBus = nullptr;
    ILevelProvider* LevelProvider = nullptr;
    IAttemptProvider* AttemptProvider = nullptr;
    ITimeCounterService* TimeCounterService = nullptr;
    IApplicationEventsTracker* ApplicationEventsTracker = nullptr;
    ILevelStateProvider* LevelStateProvider = nullptr;
    IGameStartedAwaiter* GameStartedAwaiter = nullptr;
    float GlobalTimeCapping = 30;
    // UTC now; tests step it.
    Clock Now = [] { return std::chrono::system_clock::now(); };
    std::function<bool()> HasInternet;

    // The level block every level event starts with.
    AnalyticsParameters LevelParameters() const;
    bool ShouldSendFinishEvent() const { return shouldSendFinishEvent_ && shouldSendFinishEvent_->Value(); }

protected:
    void Subscribe() override;
    void Unsubscribe() override;

private:
    void OnLevelStarted();
    void SendLevelFinish(const std::string& result, int time, int progress);
    void OnApplicationPause(bool paused);
    void TryFireSavedEvents();
    void OnInterstitialRequested(const InterstitialAdRequested& signal);
    void OnRewardedRequested(const RewardedAdRequested& signal);
    void SendAdEvent(const std::string& event, const std::string& adType, const std::string& placement,
                     const std::string& result);
    bool LevelRunning() const;
    int LevelTime() const;

    engine::Connections subscriptions_;
    std::unique_ptr<StoredValue<bool>> shouldSendFinishEvent_;
    std::unique_ptr<StoredValue<int>> lastLevelPlaytime_;
    std::optional<RewardedAdRequested> lastRewardedAdRequested_;
    std::optional<InterstitialAdRequested> lastInterAdRequested_;
    std::chrono::system_clock::time_point lastInterAdRequestedTime_{};
    bool savedFinishPending_ = false;
};

// Recurring gameplay events, the offers, the shop and the frame-time summary.
class GameAnalyticEventsRouter : public GameTagsEventsRouter {
public:
    template <class R>
    static void Reflect(R& r) {
        GameTagsEventsRouter::Reflect(r);
        r.Inject(&GameAnalyticEventsRouter::SignalBus);
    }

    engine::di::SignalBus* SignalBus = nullptr;
    static constexpr const char* purchasesEventName = "item_purchases";

    // "floor_built", or "premium_floor_built" when the floor's chosen design is premium.
    static std::string FloorEventName(const BuildingLevel* level);

protected:
    void Subscribe() override;
    void Unsubscribe() override;

private:
    void Purchase(const std::string& key);

    engine::Connections subscriptions_;
};

// The frame-time summary: every framesCount frames, the mean, largest, median and the 80th and 95th
// percentile frame times in milliseconds.
struct FPSAnalyzed {
    float AvgFrameLenght = 0;
    float MaxFrameLenght = 0;
    float MedianFrameLenght = 0;
    float PercentileFrameLenght80 = 0;
    float PercentileFrameLenght95 = 0;
};

}  // namespace game
