#include "game/screens/gamewindows/GiveMoneyCaseRewardCommand.h"

#include "game/screens/gamewindows/MoneyCaseWindow.h"

namespace game {

void GiveMoneyCaseRewardCommand::Execute() {
    if (!UIFactory || !RewardProvider) return;
    if (RewardProvider->CaseCollectedOnce()) {
        // The free window is a money-case window too. Without an income the offer would be an advert for
        // nothing, so none is made.
        if (!UIFactory->IsOpen<MoneyCaseWindow>() && RewardProvider->CalculateReward() > 0)
            UIFactory->CreateWindow<MoneyCaseWindow>(UIRootType::Local, false);
        return;
    }
    if (UIFactory->IsOpen<FreeMoneyCaseWindow>()) return;
    RewardProvider->SetCaseCollectedOnce(true);
    UIFactory->CreateWindow<FreeMoneyCaseWindow>(UIRootType::Local, false);
}

}  // namespace game
