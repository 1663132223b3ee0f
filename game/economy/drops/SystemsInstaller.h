#pragma once

#include "game/foundation/modules/ModuleInstaller.h"

namespace game {

// The game's systems: for now the drop system, with the signal it answers and the settings it and its
// throws read.
class SystemsInstaller : public ModuleInstaller {
public:
    void InstallBindings() override;
};

}  // namespace game
