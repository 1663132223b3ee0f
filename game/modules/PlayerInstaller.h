#pragma once

#include "game/foundation/modules/ModuleInstaller.h"

namespace game {

// The player's signals, and input switched off while the player rides the elevator.
class PlayerInstaller : public ModuleInstaller {
public:
    void InstallBindings() override;
};

}  // namespace game
