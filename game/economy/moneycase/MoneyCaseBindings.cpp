/*
 * Registers one shared reward provider under its own type and its interfaces, declares the
 * money-case signals and makes MoneyCaseCollected run GiveMoneyCaseRewardCommand.
 */
#include "game/economy/moneycase/MoneyCaseBindings.h"

#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "game/economy/moneycase/GiveMoneyCaseRewardCommand.h"
#include "game/economy/moneycase/MoneyCaseRewardProvider.h"
#include "game/foundation/app/BinderExtensions.h"
#include "game/foundation/commands/CommandChain.h"
#include "game/ui/gamewindows/MoneyCaseWindow.h"
#include "game/unit/collecting/Bags.h"

namespace game {

void BindMoneyCase(engine::di::Container& c) {
    c.BindInterfacesAndSelfTo<MoneyCaseRewardProvider, IMoneyCaseRewardProvider>().AsSingle();
    auto& bus = c.Resolve<engine::di::SignalBus>();
    bus.DeclareSignal<MoneyCaseCollected>();
    // Only declared here: unlike MoneyCaseCollected, it gets no command in this function.
    bus.DeclareSignal<MoneyCaseWindowClosed>();
    BindSignalToCommand<MoneyCaseCollected>(c).To<GiveMoneyCaseRewardCommand>();
}

}  // namespace game
