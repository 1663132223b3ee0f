#pragma once

#include "game/ads/AdAvailability.h"
#include "game/ads/AdsConfig.h"
#include "game/foundation/debug/DebugOptions.h"
#include "game/foundation/modules/ModuleInstaller.h"

namespace game {

class IAdvertiser;

// The advert facade and its helpers. It installs after the backend modules and binds no backend itself.
class AdsInstaller : public ModuleInstaller {
public:
    Priority GetPriority() const override { return Priority::Low; }
    void InstallBindings() override;
    std::shared_ptr<IModuleInitializer> GetModuleInitializer() override;

    // Offers the facade's four debug options: both advert switches, the banner and a test show.
    class Initializer : public IModuleInitializer {
    public:
        void InjectDependencies(engine::di::Container& container) override;
        void Prepare() override;

    private:
        IAdvertiser* advertiser_ = nullptr;
        DebugOptionsRouter* router_ = nullptr;
        InterstitialAvailability* interstitials_ = nullptr;
        RewardedAvailability* rewarded_ = nullptr;
        AdsConfig config_;
    };
};

// The placeholder backend, unless a real advert network was bound before it.
class FakeAdsInstaller : public ModuleInstaller {
public:
    void InstallBindings() override;
};

}  // namespace game
