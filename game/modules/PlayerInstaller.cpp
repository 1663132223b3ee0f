/*
 * Declares the signals raised by the player's actions, then ties input to the two elevator ones.
 * The other signals are only declared here, for the modules that listen to them;
 * GameSoundsInstaller, for instance, builds its chains on PlayerCompletedSection.
 */
#include "game/modules/PlayerInstaller.h"

#include "engine/di/SignalBus.h"
#include "game/activities/vehicles/OldBrickDestructed.h"
#include "game/construction/digging/DigGround.h"
#include "game/foundation/commands/CommandChain.h"
#include "game/foundation/modules/ModuleOrder.h"
#include "game/input/InputCommands.h"
#include "game/unit/player/PlayerSignals.h"

namespace game {

static const ModuleRegistration<PlayerInstaller> STOREYLINE_UNIQUE_NAME(registration)(ModuleOrder::Player, "PlayerInstaller");

void PlayerInstaller::InstallBindings() {
    auto& c = container();
    auto& bus = c.Resolve<engine::di::SignalBus>();
    bus.DeclareSignal<PlayerStartedElevating>();
    bus.DeclareSignal<PlayerStoppedElevating>();
    bus.DeclareSignal<PlayerCompletedSection>();
    bus.DeclareSignal<PlayerChargedCar>();
    bus.DeclareSignal<PlayerTakePlugCar>();
    bus.DeclareSignal<PlayerTakeOutTrash>();
    bus.DeclareSignal<PlayerVacuumedBall>();
    bus.DeclareSignal<PlayerDroppedGarbageBag>();
    bus.DeclareSignal<PlayerBuild>();
    bus.DeclareSignal<DigGround>();
    bus.DeclareSignal<PlayerCollectedSwimmingCircle>();
    bus.DeclareSignal<PlayerTakeProduct>();
    bus.DeclareSignal<PlayerPutProduct>();
    bus.DeclareSignal<OldBrickDestructed>();
    bus.DeclareSignal<PlayerStarCutBush>();

    // The two chains work as a pair: a ride that starts and never raises PlayerStoppedElevating
    // gets no matching enable from here. SystemsInstaller uses the same two commands around the
    // choice of a floor design.
    BindSignalToCommand<PlayerStartedElevating>(c).To<RegisterDisableInputCommand>();
    BindSignalToCommand<PlayerStoppedElevating>(c).To<RegisterEnableInputCommand>();
}

}  // namespace game
