#pragma once

#include "game/foundation/debug/DebugOptions.h"
#include "game/foundation/modules/ModuleInstaller.h"

#include <memory>

namespace game {

// The debug options' registry and the developer panel that shows them.
class DebugPanelInstaller : public ModuleInstaller {
public:
    void InstallBindings() override;
    std::shared_ptr<IModuleInitializer> GetModuleInitializer() override;

    // The panel's own option: the game's time scale.
    class Initializer : public IModuleInitializer {
    public:
        void InjectDependencies(engine::di::Container& container) override;
        void Prepare() override;

    private:
        engine::di::Container* container_ = nullptr;
        DebugOptionsRouter* router_ = nullptr;
    };
};

}  // namespace game
