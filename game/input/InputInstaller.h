#pragma once

#include "game/foundation/modules/ModuleInstaller.h"
#include "game/input/IInputProvider.h"
#include "game/input/InputLogger.h"

#include <functional>
#include <string>
#include <vector>

namespace game {

// Binds the input provider, the joystick, the gesture settings, the disable registry, the logger and the
// two input signals with their chains.
class InputInstaller : public ModuleInstaller {
public:
    static constexpr const char* kSettingsPath = "Settings/Input/CustomInputSettings";

    void InstallBindings() override;
    std::shared_ptr<IModuleInitializer> GetModuleInitializer() override;

    // The debug options of the input module: a button list and three toggles.
    struct DebugButton {
        std::string Name;
        std::function<void()> OnInvoked;
    };
    struct DebugToggle {
        std::string Name;
        bool Default = false;
        std::function<void(bool)> OnValueChanged;
    };

    class Initializer : public ModuleInitializer<Initializer> {
    public:
        void Prepare() override;
        const std::string& invokableName() const { return invokableName_; }
        const std::vector<DebugButton>& buttons() const { return buttons_; }
        const std::vector<DebugToggle>& toggles() const { return toggles_; }

        template <class R>
        static void Reflect(R& r) {
            r.Inject(&Initializer::InputProvider_);
            r.Inject(&Initializer::InputLogger_);
        }

    private:
        IInputProvider* InputProvider_ = nullptr;
        InputLogger* InputLogger_ = nullptr;
        std::string invokableName_;
        std::vector<DebugButton> buttons_;
        std::vector<DebugToggle> toggles_;
    };
};

}  // namespace game
