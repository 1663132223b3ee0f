#pragma once

#include "game/foundation/modules/ModuleInstaller.h"

namespace game {

// Every settings asset of the game's services, from "Settings/Game", in one place: a designer finds
// here what can be tuned without code.
class SettingsInstaller : public ModuleInstaller {
public:
    void InstallBindings() override;
};

}  // namespace game
