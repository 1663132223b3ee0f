#pragma once

#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace game {

// The money a picked-up case gives: a fixed free amount for the first case (and the first after each
// reset), otherwise the passive income times a factor for a rewarded advert.
class IMoneyCaseRewardProvider {
public:
    virtual ~IMoneyCaseRewardProvider() = default;
    // Completes with true once the reward is in the wallet.
    virtual engine::Future<bool> WatchAdToGetReward() = 0;
    virtual bool Ready() const = 0;
    virtual engine::Event<>& OnReady() = 0;
    virtual int CalculateReward() const = 0;
    virtual void GetFreeReward() = 0;
    virtual int CalculateFreeReward() const = 0;
    virtual bool CaseCollectedOnce() const = 0;
    virtual void SetCaseCollectedOnce(bool value) = 0;
    virtual void ResetCaseCollectedOnce() = 0;
};

}  // namespace game
