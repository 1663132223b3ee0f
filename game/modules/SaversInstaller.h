#pragma once

#include "game/foundation/modules/ModuleInstaller.h"

namespace game {

// The game's saveable services, installed after the saves module.
class SaversInstaller : public ModuleInstaller {
public:
    Priority GetPriority() const override { return Priority::Low; }
    void InstallBindings() override;
};

}  // namespace game
