/*
 * Binds the consent step: the manager, the completion signal, and the command that passes the
 * stored answer to the advert network when that signal fires. The manager bound here loads its
 * resources and builds a UserConsentManager on the first request, then forwards every request to
 * that same one.
 */
#include "game/monetization/consent/GDPRInstaller.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/di/Container.h"
#include "engine/di/SignalBus.h"
#include "engine/platform/Platform.h"
#include "game/ads/AdNetworkPrivacy.h"
#include "game/foundation/commands/CommandChain.h"
#include "game/foundation/modules/ModuleOrder.h"
#include "game/monetization/consent/ConsentManager.h"
#include "game/monetization/consent/GDPRWindow.h"
#include "game/monetization/consent/SetAdNetworkConsentCommand.h"
#include "game/monetization/consent/UserConsent.h"
#include "game/ui/windows/IUIFactory.h"

#include <memory>

namespace game {

static const ModuleRegistration<GDPRInstaller> STOREYLINE_UNIQUE_NAME(registration)(ModuleOrder::GDPR, "GDPRInstaller");

namespace {

// A missing resource is logged and replaced by a default-constructed value, so the caller always
// gets a usable object and the start goes on.
template <class T>
T LoadRequired(const char* path) {
    auto loaded = engine::Resources::Load<T>(path);
    if (!loaded) engine::Log::Error("{}: missing or unreadable; the consent step runs without it", path);
    return loaded ? T(*loaded) : T();
}

// The game's consent step, put together when the start chain first asks: the window factory it shows
// the pop-up with is bound by a later module.
class GameConsentManager : public IConsentManager {
public:
    explicit GameConsentManager(engine::di::Container& container) : container_(container) {}

    void HandleConsent(std::function<void()> onConfirmed) override {
        // Built once; later requests reuse the same manager, look-up and pop-up. The address is
        // read from the settings before they are moved into the manager.
        if (!manager_) {
            auto settings = LoadRequired<UserConsentSettings>("UserConsentSettings");
            lookup_ = std::make_unique<HttpCountryLookup>(settings.countryLookupUrl);
            popUp_ = std::make_unique<WindowConsentPopUp>(container_.Resolve<IUIFactory>());
            manager_ = std::make_unique<UserConsentManager>(std::move(settings),
                                                            LoadRequired<UserConsentLocalization>("UserConsentLocalization"),
                                                            *lookup_, *popUp_, engine::SystemLocale());
        }
        manager_->HandleConsent(std::move(onConfirmed));
    }

private:
    engine::di::Container& container_;
    // The manager keeps references to the look-up and the pop-up, so it is declared after them and
    // is destroyed first.
    std::unique_ptr<HttpCountryLookup> lookup_;
    std::unique_ptr<WindowConsentPopUp> popUp_;
    std::unique_ptr<UserConsentManager> manager_;
};

}  // namespace

void GDPRInstaller::InstallBindings() {
    auto& c = container();
    // TryShowGDPRCommand fires this signal only if it is declared; without this line the advert
    // network command would not run.
    c.Resolve<engine::di::SignalBus>().DeclareSignal<ConsentFlowCompleted>();
    c.Bind<IConsentManager>().To<GameConsentManager>().AsSingle();
    // A privacy service bound by an earlier module is kept; this one only fills the gap.
    if (!c.HasBinding<IAdNetworkPrivacy>()) c.Bind<IAdNetworkPrivacy>().To<KeptAdNetworkPrivacy>().AsSingle();
    BindSignalToCommand<ConsentFlowCompleted>(c).To<SetAdNetworkConsentCommand>();
}

}  // namespace game
