/*
 * Collects the registered modules, orders and filters them, and installs them into the container.
 * Static registrations fill one shared list through ModuleRegistry::Add; ModuleSearcher creates an
 * installer from each entry and keeps those that fit the build and platform. AppInstaller then
 * binds the results and runs each installer in that order.
 */
#include "game/foundation/modules/ModuleSearcher.h"

#include "engine/core/Log.h"
#include "engine/di/SignalBus.h"

#include <algorithm>

namespace game {

namespace {
// A local static is built on first use, so registrations in other source files can add entries
// whatever the order of static initialisation.
std::vector<ModuleEntry>& ModuleEntries() {
    static std::vector<ModuleEntry> entries;
    return entries;
}
}  // namespace

void ModuleRegistry::Add(ModuleEntry entry) { ModuleEntries().push_back(std::move(entry)); }

std::vector<ModuleEntry> ModuleRegistry::All() {
    std::vector<ModuleEntry> all;
    for (auto& e : ModuleEntries()) {
        bool replaced = e.placeholder && std::any_of(ModuleEntries().begin(), ModuleEntries().end(), [&](const ModuleEntry& other) {
                            return !other.placeholder && other.name == e.name;
                        });
        if (!replaced) all.push_back(e);
    }
    // Static registration runs in an unspecified order across files: the key makes it deterministic.
    std::sort(all.begin(), all.end(), [](const ModuleEntry& a, const ModuleEntry& b) {
        return a.order != b.order ? a.order < b.order : a.name < b.name;
    });
    return all;
}

std::vector<FoundModule> ModuleSearcher::FindAllModules() const {
    std::vector<FoundModule> found;
    for (auto& entry : ModuleRegistry::All()) found.push_back({entry.name, entry.create()});
    // Has to be stable: modules of equal priority keep the discovery order that All gave them.
    std::stable_sort(found.begin(), found.end(), [](const FoundModule& a, const FoundModule& b) {
        return static_cast<int>(a.module->GetPriority()) < static_cast<int>(b.module->GetPriority());
    });
    return found;
}

std::vector<FoundModule> ModuleSearcher::FindActiveModules() const {
    auto all = FindAllModules();
    std::vector<FoundModule> inBuild;
    for (auto& m : all)
        if (ActiveInCurrentBuild(*m.module)) inBuild.push_back(std::move(m));
    std::vector<FoundModule> active;
    for (auto& m : inBuild)
        if (ActiveInCurrentPlatform(*m.module)) active.push_back(std::move(m));
    return active;
}

bool ModuleSearcher::ActiveInCurrentBuild(const IModuleInstaller& module) const {
    return HasFlag(module.SupportedBuildType(), build_);
}

bool ModuleSearcher::ActiveInCurrentPlatform(const IModuleInstaller& module) const {
    return HasFlag(module.SupportedPlatformType(), platform_);
}

InitializersHolder::InitializersHolder(const std::vector<FoundModule>& modules) {
    for (auto& m : modules)
        if (auto init = m.module->GetModuleInitializer()) initializers_.push_back(std::move(init));
}

std::vector<std::string> InstalledModules::Names() const {
    std::vector<std::string> names;
    for (auto& m : modules) names.push_back(m.name);
    return names;
}

void AppInstaller::InstallBindings() {
    auto& c = container();
    if (!c.HasBinding<engine::di::SignalBus>()) engine::di::InstallSignalBus(c);
    auto installed = std::make_shared<InstalledModules>();
    installed->modules = searcher_.FindActiveModules();
    // The initialisers are gathered before the loop below, so GetModuleInitializer runs before its
    // module is injected and cannot rely on injected members.
    c.BindInstance(std::make_shared<InitializersHolder>(installed->modules));
    c.BindInstance(installed);
    for (auto& m : installed->modules) {
        auto& installer = m.module->ContextInstaller();
        // Injection comes right before each module's own install, so a module can be given what
        // earlier ones bound, while the bindings of later ones do not exist yet.
        installer.InjectDependencies(c);
        installer.InstallBindings();
    }
}

}  // namespace game
