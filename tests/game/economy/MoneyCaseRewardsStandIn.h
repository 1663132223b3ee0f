#pragma once

#include "game/economy/moneycase/IMoneyCaseRewardProvider.h"

namespace unittest {

// For fixtures that build levels or run the level chains without the advert stack: no income, no
// advert, and the first-case flag kept in memory.
struct MoneyCaseRewardsStandIn : game::IMoneyCaseRewardProvider {
    engine::Future<bool> WatchAdToGetReward() override {
        engine::Future<bool> no;
        no.Set(false);
        return no;
    }
    bool Ready() const override { return false; }
    engine::Event<>& OnReady() override { return ready; }
    int CalculateReward() const override { return 0; }
    void GetFreeReward() override {}
    int CalculateFreeReward() const override { return 0; }
    bool CaseCollectedOnce() const override { return collectedOnce; }
    void SetCaseCollectedOnce(bool value) override { collectedOnce = value; }
    void ResetCaseCollectedOnce() override {
        collectedOnce = false;
        ++resets;
    }

    bool collectedOnce = false;
    int resets = 0;
    engine::Event<> ready;
};

}  // namespace unittest
