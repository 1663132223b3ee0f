#pragma once

#include "engine/di/Container.h"
#include "engine/di/Installer.h"
#include "game/foundation/modules/ModuleTypes.h"
#include "engine/core/UniqueName.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game {

// Prepared once by the start sequence, after the container has injected it.
class IModuleInitializer {
public:
    virtual ~IModuleInitializer() = default;
    virtual void Prepare() = 0;
    // Sets the dependencies before Prepare; ModuleInitializer<T> does it from T's reflected inject points.
    virtual void InjectDependencies(engine::di::Container&) {}
};

// Base of an initialiser with `r.Inject` members: `class InputInitializer : public ModuleInitializer<InputInitializer>`.
template <class T>
class ModuleInitializer : public IModuleInitializer {
public:
    void InjectDependencies(engine::di::Container& container) override { container.Inject(static_cast<T&>(*this)); }
};

class IModuleInstaller {
public:
    virtual ~IModuleInstaller() = default;
    virtual engine::di::Installer& ContextInstaller() = 0;
    virtual std::shared_ptr<IModuleInitializer> GetModuleInitializer() { return nullptr; }
    virtual BuildType SupportedBuildType() const = 0;
    virtual PlatformType SupportedPlatformType() const = 0;
    virtual Priority GetPriority() const = 0;
};

// The base of every module installer: installs itself, has no initialiser, and is active for any build
// and platform with priority Simple. Override what differs. Register each module class once, in its
// source file, with its place in the module table:
//   static const game::ModuleRegistration<CoreInstaller> registration(ModuleOrder::Core, "CoreInstaller");
class ModuleInstaller : public engine::di::Installer, public IModuleInstaller {
public:
    engine::di::Installer& ContextInstaller() override { return *this; }
    BuildType SupportedBuildType() const override { return BuildType::Any; }
    PlatformType SupportedPlatformType() const override { return PlatformType::Any; }
    Priority GetPriority() const override { return Priority::Simple; }
};

// The static registry that stands in for discovery by attribute: every module class adds a factory
// with its discovery key (the row of the module table; see ModuleOrder.h).
struct ModuleEntry {
    int order;
    std::string name;
    std::function<std::unique_ptr<IModuleInstaller>()> create;
    // Holds a module's place until its real installer exists; dropped when one registers the same name.
    bool placeholder = false;
};

class ModuleRegistry {
public:
    static void Add(ModuleEntry entry);
    // Every registered module, by discovery key (then name, so equal keys stay deterministic); a
    // placeholder only when no real module has its name.
    static std::vector<ModuleEntry> All();
};

template <class T>
struct ModuleRegistration {
    ModuleRegistration(int order, std::string name) {
        static_assert(std::is_base_of_v<IModuleInstaller, T>, "a module implements IModuleInstaller");
        static_assert(std::is_default_constructible_v<T>, "a module needs a public parameterless constructor");
        ModuleRegistry::Add({order, std::move(name), [] { return std::unique_ptr<IModuleInstaller>(new T()); }});
    }
};

}  // namespace game
