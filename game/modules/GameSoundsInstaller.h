#pragma once

#include "game/foundation/modules/ModuleInstaller.h"

namespace game {

// The game's sound map and the sound chains of completed sections.
class GameSoundsInstaller : public ModuleInstaller {
public:
    void InstallBindings() override;
};

}  // namespace game
