#pragma once

#include "game/economy/moneycase/IMoneyCaseRewardProvider.h"
#include "game/foundation/commands/Command.h"
#include "game/ui/windows/IUIFactory.h"

namespace game {

// A picked-up money case opens its offer: the free one for the first case, the advert one after. A case
// picked up while its offer is open opens no second one.
class GiveMoneyCaseRewardCommand : public LockableCommand {
public:
    void Execute() override;

    template <class R>
    static void Reflect(R& r) {
        r.Inject(&GiveMoneyCaseRewardCommand::UIFactory).Inject(&GiveMoneyCaseRewardCommand::RewardProvider);
    }

    IUIFactory* UIFactory = nullptr;
    IMoneyCaseRewardProvider* RewardProvider = nullptr;
};

}  // namespace game
