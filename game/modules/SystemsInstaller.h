#pragma once

#include "game/foundation/modules/ModuleInstaller.h"

namespace game {

// The game's systems: each economy system binds itself through its own bindings function here.
class SystemsInstaller : public ModuleInstaller {
public:
    void InstallBindings() override;
};

}  // namespace game
