#pragma once

#include "game/foundation/modules/ModuleInstaller.h"

namespace game {

// The consent step's manager and signal.
class GDPRInstaller : public ModuleInstaller {
public:
    void InstallBindings() override;
};

}  // namespace game
