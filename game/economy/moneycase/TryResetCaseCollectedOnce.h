#pragma once

#include "game/economy/moneycase/IMoneyCaseRewardProvider.h"
#include "game/foundation/commands/Command.h"
#include "game/foundation/levels/LevelProvider.h"

namespace game {

// Makes the next money case free again on the level it is meant for: run after the level number has
// moved on, so completing level 1 and restarting level 2 both reset it.
class TryResetCaseCollectedOnce : public LockableCommand {
public:
    int targetLevelToReset = 2;

    void Execute() override {
        if (LevelProvider && RewardProvider && LevelProvider->ReachedLevelNumber() == targetLevelToReset)
            RewardProvider->ResetCaseCollectedOnce();
    }

    template <class R>
    static void Reflect(R& r) {
        r.Inject(&TryResetCaseCollectedOnce::LevelProvider).Inject(&TryResetCaseCollectedOnce::RewardProvider);
    }

    ILevelProvider* LevelProvider = nullptr;
    IMoneyCaseRewardProvider* RewardProvider = nullptr;
};

}  // namespace game
