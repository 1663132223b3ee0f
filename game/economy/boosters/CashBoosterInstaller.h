#pragma once

#include "game/foundation/modules/ModuleInstaller.h"

namespace game {

// The cash booster, one for the whole run.
class CashBoosterInstaller : public ModuleInstaller {
public:
    void InstallBindings() override;
};

}  // namespace game
