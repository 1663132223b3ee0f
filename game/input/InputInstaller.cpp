/*
 * Puts the input module into the container and offers its debug options. InstallBindings binds the
 * services, loads the gesture settings and ties two signals to the commands that change the
 * disable count. The initializer then takes its dependencies from the container and builds the
 * options. Its InjectDependencies must run before Prepare, which captures the pointers found
 * there.
 */
#include "game/input/InputInstaller.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/di/SignalBus.h"
#include "game/foundation/commands/CommandChain.h"
#include "game/foundation/modules/ModuleOrder.h"
#include "game/input/CustomInputSettings.h"
#include "game/input/InputCommands.h"
#include "game/input/InputDisableRegistry.h"
#include "game/input/InputProvider.h"
#include "game/input/InputSignals.h"
#include "game/input/Joystick.h"

namespace game {

static const ModuleRegistration<InputInstaller> STOREYLINE_UNIQUE_NAME(registration)(ModuleOrder::Input, "InputInstaller");

void InputInstaller::InstallBindings() {
    auto& c = container();
    c.BindInterfacesTo<InputProvider, IInputProvider, engine::di::IInitializable>().AsSingle();
    c.BindInterfacesAndSelfTo<Joystick, engine::di::IInitializable>().AsSingle();

    auto loaded = engine::Resources::Load<CustomInputSettings>(kSettingsPath);
    if (!loaded) engine::Log::Error("{0}: the input settings did not load; gestures use zero thresholds", kSettingsPath);
    // The container gets its own copy of the loaded settings. After a failed load it still gets an
    // object, so the provider can start; with a drag threshold of 0, the first move after a press
    // starts a drag.
    auto settings = loaded ? std::make_shared<CustomInputSettings>(*loaded) : std::make_shared<CustomInputSettings>();
    c.Bind<CustomInputSettings>().FromInstance(settings);

    c.BindInterfacesTo<InputDisableRegistry, IInputDisableRegistry>().AsSingle();
    c.Bind<InputLogger>().FromNewComponentOnNewGameObject().AsSingle();

    auto& bus = c.Resolve<engine::di::SignalBus>();
    bus.DeclareSignal<EnableInput>();
    bus.DeclareSignal<DisableInput>();
    // The signals go through the registry's count, so each sender of DisableInput has to send its
    // own EnableInput.
    BindSignalToCommand<EnableInput>(c).To<RegisterEnableInputCommand>();
    BindSignalToCommand<DisableInput>(c).To<RegisterDisableInputCommand>();
}

std::shared_ptr<IModuleInitializer> InputInstaller::GetModuleInitializer() { return std::make_shared<Initializer>(); }

// The router belongs to the debug panel's module; a container without it takes no options.
void InputInstaller::Initializer::InjectDependencies(engine::di::Container& container) {
    InputProvider_ = container.TryResolve<IInputProvider>();
    InputLogger_ = container.TryResolve<InputLogger>();
    Router_ = container.TryResolve<DebugOptionsRouter>();
}

void InputInstaller::Initializer::Prepare() {
    // Copied to a local so that the lambdas capture the provider and not this initializer, which
    // need not live as long as the options.
    IInputProvider* provider = InputProvider_;
    // These buttons call the provider directly, past the count: "Enable Input" works even while
    // disables are outstanding.
    inputControl_ = std::make_shared<InvokableOption>(
        "Input Control", std::vector<InvokableOption::NamedInvocation>{
                             {"Enable Input", [provider] { if (provider) provider->Enable(); }},
                             {"Disable Input", [provider] { if (provider) provider->Disable(); }}});
    // The callbacks test this reference at each use, since the logger is a component and may be
    // destroyed while the options live on.
    engine::Ref<InputLogger> log(InputLogger_);
    toggles_ = {std::make_shared<ToggleOption>("Log Tap", false, [log](bool v) { if (log) log->logTap = v; }),
                std::make_shared<ToggleOption>("Log Pointer", false,
                                               [log](bool v) {
                                                   // One toggle sets both flags, because the logger
                                                   // writes moves only when both are on.
                                                   if (log) log->logPointer = log->logPointerMove = v;
                                               }),
                std::make_shared<ToggleOption>("Log Drag", false, [log](bool v) {
                    if (log) log->logDrag = log->logDragMove = v;
                })};
    // The options are built before this check, so the accessors return them even without a router.
    if (!Router_) return;
    Router_->AddOption(inputControl_);
    for (const auto& toggle : toggles_) Router_->AddOption(toggle);
}

}  // namespace game
