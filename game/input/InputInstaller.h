#pragma once

#include "game/foundation/debug/DebugOptions.h"
#include "game/foundation/modules/ModuleInstaller.h"
#include "game/input/IInputProvider.h"
#include "game/input/InputLogger.h"

#include <memory>
#include <vector>

namespace game {

// Binds the input provider, the joystick, the gesture settings, the disable registry, the logger and the
// two input signals with their chains.
class InputInstaller : public ModuleInstaller {
public:
    static constexpr const char* kSettingsPath = "Settings/Input/CustomInputSettings";

    void InstallBindings() override;
    std::shared_ptr<IModuleInitializer> GetModuleInitializer() override;

    // Offers the input module's debug options: a button list and three toggles.
    class Initializer : public IModuleInitializer {
    public:
        void InjectDependencies(engine::di::Container& container) override;
        void Prepare() override;
        const std::shared_ptr<InvokableOption>& inputControl() const { return inputControl_; }
        const std::vector<std::shared_ptr<ToggleOption>>& toggles() const { return toggles_; }

    private:
        IInputProvider* InputProvider_ = nullptr;
        InputLogger* InputLogger_ = nullptr;
        DebugOptionsRouter* Router_ = nullptr;
        std::shared_ptr<InvokableOption> inputControl_;
        std::vector<std::shared_ptr<ToggleOption>> toggles_;
    };
};

}  // namespace game
