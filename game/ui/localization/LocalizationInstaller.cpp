/*
 * Binds the localization services into the container and gives the module system an initializer
 * that fills them. InstallBindings only registers how things are made; the table is read later,
 * when Prepare runs on the injected L10n.
 */
#include "game/ui/localization/LocalizationInstaller.h"

#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "game/foundation/modules/ModuleOrder.h"
#include "game/ui/localization/L10n.h"
#include "game/ui/localization/LocalizedText.h"

namespace game {

static const ModuleRegistration<LocalizationInstaller> STOREYLINE_UNIQUE_NAME(registration)(ModuleOrder::Localization, "LocalizationInstaller");

void LocalizationInstaller::InstallBindings() {
    auto& c = container();
    // The const is cast away for the binding, so the container and L10n share this one settings
    // object.
    auto settings = std::const_pointer_cast<LocalizationSettings>(LocalizationSettings::Load());
    c.Bind<LocalizationSettings>().FromInstance(settings);
    c.Bind<L10n>().FromMethod([settings](engine::di::Container&) { return std::make_shared<L10n>(settings); }).AsSingle();
    c.Bind<LocalizationItemViewFactory>()
            .FromMethod([](engine::di::Container& c) { return std::make_shared<LocalizationItemViewFactory>(c); })
            .AsSingle();
    c.Bind<LocalizationSwitchPanelFactory>()
            .FromMethod([](engine::di::Container& c) { return std::make_shared<LocalizationSwitchPanelFactory>(c); })
            .AsSingle();
    // Declared along with the bindings, so the signal is known to the bus before the initializer's
    // Prepare does its work.
    c.Resolve<engine::di::SignalBus>().DeclareSignal<LocalizationSwitched>();
}

std::shared_ptr<IModuleInitializer> LocalizationInstaller::GetModuleInitializer() {
    return std::make_shared<Initializer>();
}

void LocalizationInstaller::Initializer::Prepare() {
    if (!l10n_) return;
    // The order matters: the language column is picked from the rows that Initialize reads.
    l10n_->Initialize();
    l10n_->PrepareLocalization();
}

}  // namespace game
