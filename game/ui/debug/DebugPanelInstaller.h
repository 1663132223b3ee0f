#pragma once

#include "game/foundation/debug/DebugOptions.h"
#include "game/foundation/modules/ModuleInstaller.h"

#include <memory>

namespace game {

class DebugButtonVisibilityController;
class DebugConsolePopUpVisibilityController;

// The debug options' registry and the developer panel that shows them.
class DebugPanelInstaller : public ModuleInstaller {
public:
    void InstallBindings() override;
    std::shared_ptr<IModuleInitializer> GetModuleInitializer() override;

    // The panel's own options: the game's time scale, and whether its button and console show.
    class Initializer : public IModuleInitializer {
    public:
        void InjectDependencies(engine::di::Container& container) override;
        void Prepare() override;

    private:
        engine::di::Container* container_ = nullptr;
        DebugOptionsRouter* router_ = nullptr;
        DebugButtonVisibilityController* button_ = nullptr;
        DebugConsolePopUpVisibilityController* console_ = nullptr;
    };
};

}  // namespace game
