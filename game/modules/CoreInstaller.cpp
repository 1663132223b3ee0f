/*
 * Installs the start of the app in three modules: the StartApp signal, the services and chain that
 * respond to it, and the configs. Each installer is registered statically with its own ModuleOrder
 * value. The first two resolve the signal bus while installing, so it has to be bound beforehand.
 */
#include "game/modules/CoreInstaller.h"

#include "engine/core/Log.h"
#include "engine/di/SignalBus.h"
#include "game/foundation/app/AppSignals.h"
#include "game/foundation/app/Config.h"
#include "game/foundation/app/GameStartedAwaiter.h"
#include "game/foundation/app/InitializeModulesCommand.h"
#include "game/foundation/app/Splash.h"
#include "game/foundation/app/SwitchSceneCommand.h"
#include "game/foundation/commands/CommandChain.h"
#include "game/foundation/commands/SignalWrapper.h"
#include "game/foundation/modules/ModuleOrder.h"
#include "game/foundation/save/SaveCommands.h"
#include "game/modules/StartSequence.h"

namespace game {

static const ModuleRegistration<CoreInstaller> STOREYLINE_UNIQUE_NAME(coreRegistration)(ModuleOrder::Core, "CoreInstaller");
static const ModuleRegistration<AppFlowInstaller> STOREYLINE_UNIQUE_NAME(appFlowRegistration)(ModuleOrder::AppFlow, "AppFlowInstaller");
static const ModuleRegistration<ConfigsInstaller> STOREYLINE_UNIQUE_NAME(configsRegistration)(ModuleOrder::Configs, "ConfigsInstaller");

void CoreInstaller::InstallBindings() { container().Resolve<engine::di::SignalBus>().DeclareSignal<StartApp>(); }

void AppFlowInstaller::InstallBindings() {
    auto& c = container();
    // No online service backs this build; the start only records the environment it would use.
    engine::Log::Info("Online services: environment \"production\"");
    // Splash is bound through its interface only, whereas the awaiter below can also be requested
    // by its own class.
    c.BindInterfacesTo<Splash, ISplash>().AsSingle();
    c.BindInterfacesAndSelfTo<GameStartedAwaiter, IGameStartedAwaiter>().AsSingle();
    // Declared before the start sequence is bound, so the signal already exists for it.
    c.Resolve<engine::di::SignalBus>().DeclareSignal<GameSceneLoaded>();
    BindStartApp(c);
}

void ConfigsInstaller::InstallBindings() {
    // The result is used only for the log count; finding no configs logs 0 and does not stop the
    // start.
    auto bound = ResourcesConfigsSearcher::BindConfigs(container());
    engine::Log::Info("Configs: {} bound from \"{}\"", bound.size(), ResourcesConfigsSearcher::ConfigsPath);
}

}  // namespace game
