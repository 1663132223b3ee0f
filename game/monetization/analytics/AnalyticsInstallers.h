#pragma once

#include "game/foundation/modules/ModuleInstaller.h"

namespace game {

// The hub every analytics event goes through.
class AnalyticsInstaller : public ModuleInstaller {
public:
    void InstallBindings() override;
};

// The "am" service: its settings, its adapter, its start at launch.
class AppMetricaAnalyticsInstaller : public ModuleInstaller {
public:
    void InstallBindings() override;
};

// The attribution service ("af"), started by the module initialiser.
class AppsFlyerAnalyticsInstaller : public ModuleInstaller {
public:
    void InstallBindings() override;
    std::shared_ptr<IModuleInitializer> GetModuleInitializer() override;
};

// The social service ("fb"), on phones only, before the others.
class FacebookAnalyticsInstaller : public ModuleInstaller {
public:
    void InstallBindings() override;
    std::shared_ptr<IModuleInitializer> GetModuleInitializer() override;
    PlatformType SupportedPlatformType() const override { return PlatformType::Mobile; }
    Priority GetPriority() const override { return Priority::High; }
};

// Every event written to the engine's log, in release builds too.
class DebugAnalyticsInstaller : public ModuleInstaller {
public:
    void InstallBindings() override;
};

}  // namespace game
