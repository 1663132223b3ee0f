#pragma once

#include "game/foundation/modules/ModuleInstaller.h"

namespace game {

// The shop framework: the shop and its item storage, every item under "Shop/Items" as a service the
// container ticks, initialises and disposes, and every currency under "Shop/Currencies" under its class.
class ShopInstaller : public ModuleInstaller {
public:
    void InstallBindings() override;
};

}  // namespace game
