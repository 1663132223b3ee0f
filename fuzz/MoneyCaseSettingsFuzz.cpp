/*
 * Loads the input as the money case settings and computes the reward from its RewardFactor for
 * incomes that include both int limits. No reward may be negative, and a positive factor may not
 * shrink a positive income.
 */
#include "fuzz/Targets.h"

#include "engine/core/Resources.h"
#include "game/economy/moneycase/MoneyCaseRewardProvider.h"

#include <climits>

namespace fuzz {

int MoneyCaseSettingsLoad(const uint8_t* data, size_t size) {
    QuietLog();
    ResourceOverride file("Settings/Game/MoneyCaseRewardSettings.json", data, size);
    auto settings = engine::Resources::Load<game::MoneyCaseRewardSettings>("Settings/Game/MoneyCaseRewardSettings");
    if (!settings) return 0;
    for (int income : {INT_MIN, -1, 0, 1, 120, 1 << 20, INT_MAX}) {
        int reward = game::MoneyCaseRewardProvider::RewardFor(income, settings->RewardFactor);
        Check(reward >= 0, "an offer is never negative");
        // With an income of 120, any factor above zero must offer at least 120, while a factor of
        // zero or less only has to avoid a negative reward.
        Check(income <= 0 || settings->RewardFactor <= 0 || reward >= income || reward == INT_MAX,
              "a positive factor never offers less than the income");
    }
    return 0;
}

}  // namespace fuzz
