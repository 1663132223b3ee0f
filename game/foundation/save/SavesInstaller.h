#pragma once

#include "game/foundation/modules/ModuleInstaller.h"

namespace game {

// The save file, the saveable-service registry and the save scheduling, as root singles.
class SavesInstaller : public ModuleInstaller {
public:
    void InstallBindings() override;
};

}  // namespace game
