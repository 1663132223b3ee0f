/*
 * Binds the level services and wires the game's flow as chains of commands started by signals. A
 * chain often ends in a SignalWrapper step that hands over to the next signal's chain, so the flow
 * runs from the loaded scene to home, into a level, and back home or straight to a restart. The
 * order of steps within a chain is the order of the flow. InstallBindings declares the level
 * signals first and binds the chains last.
 */
#include "game/modules/GameBaseInstaller.h"

#include "engine/di/SignalBus.h"
#include "game/economy/moneycase/TryResetCaseCollectedOnce.h"
#include "game/foundation/app/AppSignals.h"
#include "game/foundation/app/BinderExtensions.h"
#include "game/foundation/app/Splash.h"
#include "game/foundation/commands/CommandChain.h"
#include "game/foundation/commands/Provider.h"
#include "game/foundation/commands/SignalWrapper.h"
#include "game/foundation/flow/LevelFlowCommands.h"
#include "game/modules/LevelResetCommands.h"
#include "game/foundation/flow/WaitCommands.h"
#include "game/foundation/levels/Level.h"
#include "game/foundation/levels/LevelInstanceParent.h"
#include "game/foundation/levels/LevelProvider.h"
#include "game/foundation/levels/LevelSignals.h"
#include "game/foundation/levels/LevelStateProvider.h"
#include "game/foundation/modules/ModuleOrder.h"
#include "game/foundation/timers/TimeCounterService.h"
#include "game/foundation/values/SessionCounterService.h"
#include "game/ads/AdsDebug.h"
#include "game/ads/InterstitialAdCommands.h"
#include "game/screens/gamewindows/PlayerLevelingWindow.h"
#include "game/ui/gamewindows/GameWindows.h"
#include "game/screens/shop/ShopCommands.h"
#include "game/screens/tutorial/ShowTutorialCommand.h"
#include "game/ui/windows/WindowCommands.h"
#include "game/unit/cameras/CameraBindings.h"
#include "game/unit/cameras/CameraCommands.h"
#include "game/input/InputCommands.h"

#include <stdexcept>

namespace game {

static const ModuleRegistration<GameBaseInstaller> STOREYLINE_UNIQUE_NAME(registration)(ModuleOrder::GameBase, "GameBaseInstaller");

void GameBaseInstaller::InstallBindings() {
    auto& c = container();
    // Comes first because the chains bound at the end of this method react to level signals.
    DeclareLevelSignals(c.Resolve<engine::di::SignalBus>());

    BindGameCameras(c);
    BindTimeCounters(c);
    c.BindInterfacesAndSelfTo<LevelAreaFactory, ILevelAreaFactory>().AsSingle();
    // One shared Provider stands behind both interfaces, so the side that registers the parent and
    // the side that reads it meet in the same object.
    c.BindInterfacesTo<Provider<LevelInstanceParent>, IProvider<LevelInstanceParent>, IRegistry<LevelInstanceParent>>()
        .AsSingle();
    // Without a levels order no level exists: the game stops with a line naming the file, not a bare
    // missing binding.
    c.Bind<ILevelBuilder>()
        .FromMethod([](engine::di::Container& container) -> std::shared_ptr<ILevelBuilder> {
            // TryResolve gives null where Resolve would fail, which leaves room for the clearer
            // message. The check runs when the builder is built, not during installation.
            auto* order = container.TryResolve<LevelsOrder>();
            if (!order)
                throw std::runtime_error(std::string(LevelsOrder::DefaultPath) +
                                         " is missing or unreadable: no level can be built");
            return std::make_shared<PrefabLevelBuilder>(*order);
        })
        .AsSingle();
    c.BindInterfacesAndSelfTo<LevelProvider, ILevelProvider>().AsSingle();
    c.BindInterfacesAndSelfTo<AttemptProvider, IAttemptProvider>().AsSingle();
    c.BindInterfacesAndSelfTo<LevelStateProvider, ILevelStateProvider>().AsSingle();
    // Unlike the bindings around it, this fetches the object and injects it immediately, during
    // installation.
    c.Inject(FromResourceSettings<AdsDebug>(c));
    c.BindInterfacesTo<SessionCounterService, ISessionCounterService>().AsSingle();
    c.BindInterfacesAndSelfTo<LevelWallets, engine::di::IInitializable>().AsSingle();

    BindLevelFlowChains(c);
    BindShopWindows(c);
}

void GameBaseInstaller::BindLevelFlowChains(engine::di::Container& c) {
    // Pools are filled before the home chain prepares a level. GameSceneLoaded itself is declared
    // by AppFlowInstaller.
    BindSignalToCommand<GameSceneLoaded>(c).To<RefillPoolsCommand>().To<SignalWrapper<SwitchingToHome>>();
    // The level is prepared before the camera and windows appear, and input is registered last,
    // once the joystick window and tutorial steps have had their turn.
    BindSignalToCommand<SwitchingToHome>(c)
        .To<PrepareCurrentLevelCommand>()
        .To<SwitchToHomeCamera>()
        .To<CreateWindow<HomeWindow>>()
        .To<CreateWindow<JoystickWindow>>()
        .To<ShowTutorialCommand>()
        .To<RegisterEnableInputCommand>();
    // Leaves out the home camera, home window and tutorial, then goes straight on to
    // SwitchingToGame.
    BindSignalToCommand<SkippingHome>(c)
        .To<PrepareCurrentLevelCommand>()
        .To<CreateWindow<JoystickWindow>>()
        .To<RegisterEnableInputCommand>()
        .To<SignalWrapper<SwitchingToGame>>();
    // The frame's wait separates the switch from LevelStarted, whose chain opens the game windows.
    BindSignalToCommand<SwitchingToGame>(c).To<WaitFrameCommand>().To<SignalWrapper<LevelStarted>>();
    BindSignalToCommand<SwitchToSettings>(c).To<CreateWindow<SettingsWindow>>();
    BindSignalToCommand<PrepareLevel>(c).To<LoadLevelCommand>();
    // Windows and camera come first, so the level starts with them already requested.
    BindSignalToCommand<LevelStarted>(c)
        .To<CreateWindow<GameWindow>>()
        .To<CreateWindow<PlayerLevelingWindow>>()
        .To<SwitchToGameCamera>()
        .To<StartLevelCommand>();
    // The level number is saved before the window opens, so quitting on the window keeps the progress.
    BindSignalToCommand<LevelCompleting>(c)
        .To<WaitAfterLevelCompletingCommand>()
        .To<MoveToNextLevelCommand>()
        .To<TryResetCaseCollectedOnce>()
        .To<CreateWindow<LevelCompletedWindow>>();
    // The advert step precedes the return home; the failure chain below follows the same pattern.
    BindSignalToCommand<LevelCompleted>(c).To<ShowLevelCompletedAdCommand>().To<SignalWrapper<SwitchingToHome>>();
    BindSignalToCommand<LevelFailing>(c).To<WaitAfterLevelFailingCommand>().To<CreateWindow<LevelFailedWindow>>();
    BindSignalToCommand<LevelFailed>(c).To<ShowLevelFailedAdCommand>().To<SignalWrapper<SwitchingToHome>>();
    // Closes the same two windows that the LevelStarted chain opens; a window added there needs
    // its close here.
    BindSignalToCommand<ILevelEnding>(c)
        .To<SwitchToEndCamera>()
        .To<CloseWindow<GameWindow>>()
        .To<CloseWindow<PlayerLevelingWindow>>();
    // Level state is reset first, then the splash covers the change. HideSplashCommand must stay
    // last, or the splash would lift before the wait is over.
    BindSignalToCommand<ILevelEnded>(c)
        .To<SignalWrapper<ResetLevelRelated>>()
        .To<ShowSplashCommand>()
        .To<WaitLevelChangingCommand>()
        .To<HideSplashCommand>();
    // Ends in SkippingHome, so a restart returns to play without passing the home screen.
    BindSignalToCommand<LevelRestarting>(c)
        .To<SignalWrapper<ResetLevelRelated>>()
        .To<TryResetCaseCollectedOnce>()
        .To<SignalWrapper<SkippingHome>>();
    BindSignalToCommand<ShowDebugAd>(c).To<ShowDebugAdCommand>();
    // The level number moves before the restart, so the level prepared next is the new one. The
    // path is LevelRestarting, SkippingHome, SwitchingToGame, LevelStarted.
    BindSignalToCommand<MoveToNextLevel>(c).To<MoveToNextLevelCommand>().To<SignalWrapper<LevelRestarting>>();
    // Clearing must precede refilling; the other way round the new pool contents would be thrown
    // away.
    BindSignalToCommand<ResetLevelRelated>(c)
        .To<ResetKeysCommand>()
        .To<ResetMoneyCommand>()
        .To<ClearPoolsCommand>()
        .To<RefillPoolsCommand>();
}

}  // namespace game
