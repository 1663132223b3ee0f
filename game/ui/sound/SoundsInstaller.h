#pragma once

#include "game/foundation/modules/ModuleInstaller.h"

namespace game {

// The sound framework: sounds, haptics, the view made from the template "Sounds", the settings asset
// and the signal of the settings toggles.
class SoundsInstaller : public ModuleInstaller {
public:
    static constexpr const char* kViewTemplate = "Sounds";
    static constexpr const char* kSettingsPath = "Settings/SoundsSettings";
    void InstallBindings() override;
};

}  // namespace game
