/*
 * Registers the debug panel module: InstallBindings binds the options, tab settings, panel factory
 * and two visibility controllers, and the Initializer then adds the panel's own options.
 * InjectDependencies has to run before Prepare, which uses the pointers it resolves.
 */
#include "game/ui/debug/DebugPanelInstaller.h"

#include "engine/core/World.h"
#include "engine/di/Container.h"
#include "game/foundation/app/BinderExtensions.h"
#include "game/foundation/modules/ModuleOrder.h"
#include "game/ui/debug/DebugConsole.h"
#include "game/ui/debug/DebugPanel.h"

namespace game {

static const ModuleRegistration<DebugPanelInstaller> STOREYLINE_UNIQUE_NAME(registration)(ModuleOrder::DebugPanel, "DebugPanelInstaller");

void DebugPanelInstaller::InstallBindings() {
    auto& c = container();
    BindDebugOptions(c);
    FromResourceSettings<DebugTabSettings>(c);
    c.Bind<IDebugPanelFactory>().To<DebugPanelFactory>().AsSingle();
    // Bound as a single instance, so the controller the Initializer resolves is the one other
    // users of the binding get.
    c.BindInterfacesAndSelfTo<DebugButtonVisibilityController, DebugViewParameterController<DebugButton, bool>>()
        .AsSingle();
    c.BindInterfacesAndSelfTo<DebugConsolePopUpVisibilityController,
                              DebugViewParameterController<DebugConsolePopUp, bool>>()
        .AsSingle();
}

std::shared_ptr<IModuleInitializer> DebugPanelInstaller::GetModuleInitializer() {
    return std::make_shared<Initializer>();
}

void DebugPanelInstaller::Initializer::InjectDependencies(engine::di::Container& container) {
    container_ = &container;
    router_ = container.TryResolve<DebugOptionsRouter>();
    button_ = container.TryResolve<DebugButtonVisibilityController>();
    console_ = container.TryResolve<DebugConsolePopUpVisibilityController>();
}

void DebugPanelInstaller::Initializer::Prepare() {
    // Without a router there is nowhere to register options, so none are made.
    if (!router_) return;
    router_->AddOption(std::make_shared<FloatOption>("Time Scale", 0.f, 3.f, 1.f, [](float scale) {
        // The world is looked up at each change, not captured; with no current world the change is
        // dropped.
        if (engine::World::HasCurrent()) engine::World::Current().SetTimeScale(scale);
    }));
    // Local copies let the callbacks capture the controllers rather than this, so the options do
    // not depend on the Initializer's lifetime. A null controller makes its toggle do nothing.
    DebugButtonVisibilityController* button = button_;
    DebugConsolePopUpVisibilityController* console = console_;
    router_->AddOption(std::make_shared<ToggleOption>("Visible debug button", true, [button](bool visible) {
        if (button) button->SetValue(visible);
    }));
    router_->AddOption(std::make_shared<ToggleOption>("Visible debug console", true, [console](bool visible) {
        if (console) console->SetValue(visible);
    }));
}

}  // namespace game
