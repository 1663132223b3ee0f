/*
 * Binds the drop, leveling, permanent booster and video prompt systems, declares the signals
 * around them and lets some of those signals drive windows and input. A level-up queues the
 * booster window, and PermanentBoosterSelected, declared here, later sets off the advert step
 * bound in GameAdsInstaller.
 */
#include "game/modules/SystemsInstaller.h"

#include "engine/di/SignalBus.h"
#include "game/construction/building/BuildingSignals.h"
#include "game/economy/boosters/IPermanentBoostersSystem.h"
#include "game/economy/boosters/PermanentBoostersBindings.h"
#include "game/rewards/drops/DropSystemBindings.h"
#include "game/economy/drops/IDropSource.h"
#include "game/rewards/leveling/IPlayerLevelingSystem.h"
#include "game/rewards/leveling/PlayerLevelingBindings.h"
#include "game/foundation/commands/CommandChain.h"
#include "game/foundation/modules/ModuleOrder.h"
#include "game/ads/VideoAvailabilityPromptSystem.h"
#include "game/screens/gamewindows/PlayerLevelingWindow.h"
#include "game/ui/gamewindows/GameWindows.h"
#include "game/screens/gamewindows/PermanentBoostersWindow.h"
#include "game/ui/windows/WindowCommands.h"
#include "game/input/InputCommands.h"

namespace game {

static const ModuleRegistration<SystemsInstaller> STOREYLINE_UNIQUE_NAME(registration)(ModuleOrder::Systems, "SystemsInstaller");

void SystemsInstaller::InstallBindings() {
    auto& c = container();
    // These functions do the binding themselves; the savers for leveling and boosters are bound
    // apart, in SaversInstaller.
    BindDropSystem(c);
    BindPlayerLeveling(c);
    BindPermanentBoosters(c);
    BindVideoAvailabilityPrompt(c);

    auto& bus = c.Resolve<engine::di::SignalBus>();
    bus.DeclareSignal<PermanentBoosterDropped>();
    bus.DeclareSignal<PermanentBoosterSelected>();
    bus.DeclareSignal<FloorDesignSelectionStarted>();
    bus.DeclareSignal<FloorDesignSelected>();
    bus.DeclareSignal<FloorDesignSelectionEnded>();
    bus.DeclareSignal<DropSourceInvoked>();
    bus.DeclareSignal<PlayerGainedExperience>();
    bus.DeclareSignal<PlayerLevelUp>();

    // While a floor design is chosen the joystick and the level bar give way to the window.
    BindSignalToCommand<FloorDesignSelectionStarted>(c)
        .To<RegisterDisableInputCommand>()
        .To<CloseWindow<PlayerLevelingWindow>>();
    // Undoes the chain above step by step. It listens to the end signal and not to
    // FloorDesignSelected, so whatever starts a selection must also raise
    // FloorDesignSelectionEnded, or input and the level bar are not brought back from here.
    BindSignalToCommand<FloorDesignSelectionEnded>(c)
        .To<RegisterEnableInputCommand>()
        .To<CreateWindow<PlayerLevelingWindow>>();
    // Every level-up offers a permanent booster, one window after another.
    BindSignalToCommand<PlayerLevelUp>(c).To<CreateQueuedWindowCommand<PermanentBoostersWindow>>();
}

}  // namespace game
