#pragma once

#include "game/foundation/modules/ModuleInstaller.h"

namespace game {

// The game's advert moments: which signals show an interstitial, and the touch reset after every advert.
class GameAdsInstaller : public ModuleInstaller {
public:
    void InstallBindings() override;
};

}  // namespace game
