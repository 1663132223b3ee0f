/*
 * Declares the tutorial's camera signals on the signal bus and ties each one that starts a show to
 * a chain of commands. The chain switches to a camera, holds there, returns to the game camera and
 * ends by firing TutorialCameraFinished. Zone and goal shows share one template that also turns
 * input off around the trip, while StartTutorialCamera gets a chain without that. The hold is not
 * set here: WaitAfterTutorialCameraCommand derives it from the signal that started the chain.
 */
#include "game/screens/tutorial/TutorialFlowInstaller.h"

#include "engine/di/SignalBus.h"
#include "game/foundation/commands/CommandChain.h"
#include "game/foundation/commands/SignalWrapper.h"
#include "game/foundation/modules/ModuleOrder.h"
#include "game/screens/tutorial/TutorialFlowSignals.h"
#include "game/screens/tutorial/WaitAfterTutorialCameraCommand.h"
#include "game/unit/cameras/CameraCommands.h"
#include "game/input/InputCommands.h"

namespace game {

static const ModuleRegistration<TutorialFlowInstaller> STOREYLINE_UNIQUE_NAME(registration)(ModuleOrder::TutorialFlow, "TutorialFlowInstaller");

namespace {

// A show of one place of the level: the builder cannot walk off while the camera is away.
template <class Signal, class Switch>
void BindZoneShow(engine::di::Container& c) {
    // The order matters: input goes off before the camera leaves and comes back only after the
    // switch to the game camera, so the finished signal finds both restored.
    BindSignalToCommand<Signal>(c)
        .template To<RegisterDisableInputCommand>()
        .template To<Switch>()
        .template To<WaitAfterTutorialCameraCommand>()
        .template To<SwitchToGameCamera>()
        .template To<RegisterEnableInputCommand>()
        .template To<SignalWrapper<TutorialCameraFinished>>();
}

}  // namespace

void TutorialFlowInstaller::InstallBindings() {
    auto& c = container();
    auto& bus = c.Resolve<engine::di::SignalBus>();
    bus.DeclareSignal<UnlockParkingZoneTutorialStarted>();
    bus.DeclareSignal<UnlockGolfZoneTutorialStarted>();
    bus.DeclareSignal<UnlockGarbageZoneTutorialStarted>();
    bus.DeclareSignal<BringGarbageTutorialStarted>();
    bus.DeclareSignal<ReachLevelGoalTutorialStarted>();
    bus.DeclareSignal<TutorialCameraFinished>();
    bus.DeclareSignal<StartTutorialCamera>();

    // A new show needs its own branch in EnumType as well as a binding, or its wait sees Undefined
    // and cannot find the delay set for it.
    BindZoneShow<UnlockParkingZoneTutorialStarted, SwitchToParkingBuyZoneCamera>(c);
    BindZoneShow<UnlockGolfZoneTutorialStarted, SwitchToGolfBuyZoneCamera>(c);
    BindZoneShow<UnlockGarbageZoneTutorialStarted, SwitchToGarbageBuyZoneCamera>(c);
    BindZoneShow<BringGarbageTutorialStarted, SwitchToGarbageDropZoneCamera>(c);
    BindZoneShow<ReachLevelGoalTutorialStarted, SwitchToLevelGoalCamera>(c);
    // A step's own target: the builder keeps walking meanwhile.
    BindSignalToCommand<StartTutorialCamera>(c)
        .To<SwitchToTutorialCamera>()
        .To<WaitAfterTutorialCameraCommand>()
        .To<SwitchToGameCamera>()
        .To<SignalWrapper<TutorialCameraFinished>>();
}

}  // namespace game
