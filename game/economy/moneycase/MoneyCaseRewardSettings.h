/*
 * With these defaults an income of 100 offers 300 for an advert, while a free case gives 500.
 */
#pragma once

#include "engine/core/Reflection.h"

namespace game {

struct MoneyCaseRewardSettings {
    int RewardFactor = 3;
    int FreeReward = 500;

    template <class R>
    static void Reflect(R& r) {
        r.Field("RewardFactor", &MoneyCaseRewardSettings::RewardFactor)
            .Field("FreeReward", &MoneyCaseRewardSettings::FreeReward);
    }
};

}  // namespace game
