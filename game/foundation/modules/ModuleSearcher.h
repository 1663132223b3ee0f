#pragma once

#include "game/foundation/modules/ModuleInstaller.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

// Finds the modules: all registered ones sorted by priority (stable), then those active in this build
// and on this platform.
struct FoundModule {
    std::string name;
    std::unique_ptr<IModuleInstaller> module;
};

class ModuleSearcher {
public:
    explicit ModuleSearcher(BuildType build = CurrentBuildType(), PlatformType platform = CurrentPlatformType())
        : build_(build), platform_(platform) {}

    std::vector<FoundModule> FindAllModules() const;
    std::vector<FoundModule> FindActiveModules() const;
    bool ActiveInCurrentBuild(const IModuleInstaller& module) const;
    bool ActiveInCurrentPlatform(const IModuleInstaller& module) const;

private:
    BuildType build_;
    PlatformType platform_;
};

// The initialisers of the active modules in install order, absent ones dropped.
class InitializersHolder {
public:
    InitializersHolder() = default;
    explicit InitializersHolder(const std::vector<FoundModule>& modules);
    std::vector<std::shared_ptr<IModuleInitializer>> ModuleInitializers() const { return initializers_; }

private:
    std::vector<std::shared_ptr<IModuleInitializer>> initializers_;
};

// The installed modules, kept for the whole run (their installers may hold state).
struct InstalledModules {
    std::vector<FoundModule> modules;  // install order
    std::vector<std::string> Names() const;
};

// Installs the signal bus, then every active module in order, into the root container. An error from
// an installer propagates.
class AppInstaller : public engine::di::Installer {
public:
    explicit AppInstaller(ModuleSearcher searcher = ModuleSearcher()) : searcher_(searcher) {}
    void InstallBindings() override;

private:
    ModuleSearcher searcher_;
};

}  // namespace game
