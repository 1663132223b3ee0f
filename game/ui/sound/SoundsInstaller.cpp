/*
 * Binds the sound services, the view and the settings as single shared objects and declares the
 * signal that reports changed toggles.
 */
#include "game/ui/sound/SoundsInstaller.h"

#include "engine/di/SignalBus.h"
#include "game/foundation/modules/ModuleOrder.h"
#include "game/ui/sound/SettingsChanged.h"
#include "game/ui/sound/SoundsSettings.h"
#include "game/ui/sound/Sounds.h"
#include "game/ui/sound/SoundsView.h"
#include "game/ui/sound/Vibrations.h"

namespace game {

static const ModuleRegistration<SoundsInstaller> STOREYLINE_UNIQUE_NAME(registration)(ModuleOrder::Sounds, "SoundsInstaller");

void SoundsInstaller::InstallBindings() {
    auto& c = container();
    c.BindInterfacesTo<Vibrations, IVibrations>().AsSingle();
    c.BindInterfacesTo<Sounds, ISounds>().AsSingle();
    c.Bind<SoundsView>().FromComponentInNewPrefab(kViewTemplate).AsSingle();
    // Load runs here, during installation, rather than on first use. A missing asset still yields
    // an instance with defaults, so there is something to bind.
    c.Bind<SoundsSettings>().FromInstance(SoundsSettings::Load(kSettingsPath));
    c.Resolve<engine::di::SignalBus>().DeclareSignal<SettingsChanged>();
}

}  // namespace game
