#pragma once

#include "game/foundation/modules/ModuleInstaller.h"

namespace game {

// The game's shop module. The shop itself comes later; its wallets are what the rest of the game pays
// with, so they are bound here already.
class HearthwickShopInstaller : public ModuleInstaller {
public:
    void InstallBindings() override;
};

}  // namespace game
