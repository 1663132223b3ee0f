#pragma once

#include "game/foundation/modules/ModuleInstaller.h"

namespace game {

// The advert facade and its helpers. It installs after the backend modules and binds no backend itself.
class AdsInstaller : public ModuleInstaller {
public:
    Priority GetPriority() const override { return Priority::Low; }
    void InstallBindings() override;
    std::shared_ptr<IModuleInitializer> GetModuleInitializer() override;
};

// The placeholder backend, unless a real advert network was bound before it.
class FakeAdsInstaller : public ModuleInstaller {
public:
    void InstallBindings() override;
};

}  // namespace game
