#include "game/monetization/consent/GDPRInstaller.h"

#include "engine/di/SignalBus.h"
#include "game/foundation/modules/ModuleOrder.h"
#include "game/monetization/consent/ConsentManager.h"

namespace game {

static const ModuleRegistration<GDPRInstaller> registration(ModuleOrder::GDPR, "GDPRInstaller");

void GDPRInstaller::InstallBindings() {
    auto& c = container();
    c.Resolve<engine::di::SignalBus>().DeclareSignal<ConsentFlowCompleted>();
    c.Bind<IConsentManager>().To<ImmediateConsentManager>().AsSingle();
}

}  // namespace game
