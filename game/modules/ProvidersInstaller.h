#pragma once

#include "game/foundation/modules/ModuleInstaller.h"

namespace game {

// The reward providers of the game's offers: each binds itself through its own bindings function here.
class ProvidersInstaller : public ModuleInstaller {
public:
    void InstallBindings() override;
};

}  // namespace game
