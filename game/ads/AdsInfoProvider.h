#pragma once

#include "game/ads/AdWatchResult.h"
#include "game/ads/AdsConfig.h"

#include <deque>
#include <limits>
#include <optional>
#include <string>

namespace game {

// One ended advert. Times are the world's unscaled clock in seconds: the history lives for one run only.
struct AdInfo {
    std::string Placement;
    float WatchTime = 0;
    AdWatchResult WatchResult = AdWatchResult::NotAvailable;
};

class IAdsInfoProvider {
public:
    virtual ~IAdsInfoProvider() = default;
    // The time of the newest matching advert; the lowest float when there is none.
    virtual float LastAdWatchTime(const std::optional<std::string>& placement = std::nullopt) const = 0;
    virtual float TimeSinceLastAdWatched(const std::optional<std::string>& placement = std::nullopt) const = 0;
    virtual void RegisterAdWatch(const std::string& placement, AdWatchResult result) = 0;
};

// The recent adverts, newest first, at most MaxEntries of them.
class AdsInfoProvider : public IAdsInfoProvider {
public:
    static constexpr size_t MaxEntries = 32;

    float LastAdWatchTime(const std::optional<std::string>& placement = std::nullopt) const override;
    float TimeSinceLastAdWatched(const std::optional<std::string>& placement = std::nullopt) const override;
    void RegisterAdWatch(const std::string& placement, AdWatchResult result) override;
    const std::deque<AdInfo>& Entries() const { return entries_; }

private:
    std::deque<AdInfo> entries_;
};

class IAdCapping {
public:
    virtual ~IAdCapping() = default;
    virtual bool IsCapped(const std::string& placement) = 0;
};

// One interval for every placement and both kinds: a rewarded advert also holds back the next interstitial.
class AdCapping : public IAdCapping {
public:
    AdCapping(IAdsInfoProvider& info, const AdsConfig& config) : info_(info), config_(config) {}
    bool IsCapped(const std::string&) override { return info_.TimeSinceLastAdWatched() < config_.GlobalTimeCapping; }

private:
    IAdsInfoProvider& info_;
    const AdsConfig& config_;
};

}  // namespace game
