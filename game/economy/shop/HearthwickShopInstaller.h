#pragma once

#include "game/foundation/modules/ModuleInstaller.h"

namespace game {

// The game's shop model: the three wallets, a buyer per currency, the shop's signals, and the two
// rotations of offers (ordinary and no-ads) with their settings.
class HearthwickShopInstaller : public ModuleInstaller {
public:
    void InstallBindings() override;
};

}  // namespace game
