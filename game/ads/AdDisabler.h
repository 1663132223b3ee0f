/*
 * Keeps one flag for adverts and a separate one for rewarded adverts, each in a stored value with
 * an event of its own. A removal writes its flag before raising its event, so a listener that
 * reads the flag back already finds it set. Neither removal touches the other flag.
 */
#pragma once

#include "engine/core/Event.h"
#include "game/foundation/values/StoredValue.h"

namespace game {

// The no-ads purchases, kept across runs.
class IAdDisabler {
public:
    virtual ~IAdDisabler() = default;
    virtual engine::Event<>& AdsDisabled() = 0;
    virtual engine::Event<>& RewardedAdsDisabled() = 0;
    virtual bool ShouldDisableAds() const = 0;
    virtual void SetShouldDisableAds(bool value) = 0;
    virtual bool ShouldDisableRewardedAds() const = 0;
    virtual void SetShouldDisableRewardedAds(bool value) = 0;
    virtual void RemoveAds() = 0;
    virtual void RemoveRewardedAds() = 0;
};

// The setters only store; the purchases also tell the listeners.
class AdDisabler : public IAdDisabler {
public:
    engine::Event<>& AdsDisabled() override { return adsDisabled_; }
    engine::Event<>& RewardedAdsDisabled() override { return rewardedAdsDisabled_; }
    bool ShouldDisableAds() const override { return disableAds_.Value(); }
    void SetShouldDisableAds(bool value) override { disableAds_.SetValue(value); }
    bool ShouldDisableRewardedAds() const override { return disableRewardedAds_.Value(); }
    void SetShouldDisableRewardedAds(bool value) override { disableRewardedAds_.SetValue(value); }
    // There is no test for a flag already set: a second call raises the event again, so listeners
    // have to cope with repeats.
    void RemoveAds() override {
        SetShouldDisableAds(true);
        adsDisabled_.Invoke();
    }
    // Code that must stop both kinds has to call RemoveAds as well, since this one changes only
    // the rewarded flag.
    void RemoveRewardedAds() override {
        SetShouldDisableRewardedAds(true);
        rewardedAdsDisabled_.Invoke();
    }

private:
    engine::Event<> adsDisabled_;
    engine::Event<> rewardedAdsDisabled_;
    StoredValue<bool> disableAds_{"ShouldDisableAds", false};
    StoredValue<bool> disableRewardedAds_{"ShouldDisableRewardedAds", false};
};

}  // namespace game
